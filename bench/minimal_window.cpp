// The yardstick for the window's start-up: a bare Qt window drawing the same Japanese text,
// in the same fonts, as the calculator page shows at start.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tesuro? ver. 0.3"));
    window.setFixedSize(269, 435);
    auto* layout = new QVBoxLayout(&window);
    QFont gothic(QStringLiteral("Noto Sans CJK JP"));
    gothic.setPixelSize(12);
    QFont fixed(QStringLiteral("Noto Sans Mono CJK JP"));
    fixed.setPixelSize(12);
    const QString texts[] = {
        QStringLiteral("単位株　申告税"), QStringLiteral("7 8 9 消去 4 5 6 / 1 2 3 計算 0 00 000"),
        QStringLiteral("calc option rules chart"), QStringLiteral("2002年までの税制・消費税5%")};
    for (const QString& text : texts) {
        auto* label = new QLabel(text, &window);
        label->setFont(text.startsWith(QLatin1Char('7')) ? fixed : gothic);
        layout->addWidget(label);
    }
    window.show();
    return application.exec();
}
