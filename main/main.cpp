#include "engine/extended.h"
#include "main/application.h"
#include "main/error_box.h"
#include "main/form1.h"

int main(int argc, char** argv) {
    tesuro::Application application(argc, argv);
    if (!tesuro::ExtendedPrecisionActive()) {
        tesuro::ShowErrorBox("x87 の拡張精度演算が有効でないため、計算結果が正しくありません");
    }
    tesuro::TForm1 form;
    form.show();
    return application.exec();
}
