#include <gtest/gtest.h>

#include "calculator/expression.h"

namespace tesuro {
namespace {

ActiveSettings With(bool unit, bool mini, bool declared, bool withholding) {
    ActiveSettings s = DefaultActiveSettings();
    s.UseUnit = unit;
    s.UseMini = mini;
    s.UseDeclared = declared;
    s.UseWithholding = withholding;
    return s;
}

Report Lines(const char* expression, const ActiveSettings& settings) {
    std::optional<Report> report = Evaluate(expression, settings);
    EXPECT_TRUE(report) << expression;
    return report.value_or(Report{});
}

const ActiveSettings kDefaults = DefaultActiveSettings();
const ActiveSettings kAll = With(true, true, true, true);
const ActiveSettings kNone = With(false, false, true, true);

TEST(PurchaseReport, Lines) {
    EXPECT_EQ(Lines("500/1000", kDefaults),
              (Report{"【購入費用の計算結果】", "購入単価:500 購入数:1000", "《単位株式》",
                      "手数料:2000 消費税:100", "購入費用:502100"}));
    EXPECT_EQ(Lines("500/1000", kAll),
              (Report{"【購入費用の計算結果】", "購入単価:500 購入数:1000", "《単位株式》",
                      "手数料:2000 消費税:100", "購入費用:502100", "《ミニ株式》",
                      "手数料:2500 消費税:125", "購入費用:502625"}));
    EXPECT_EQ(Lines("0500/1000", With(false, true, false, false)),
              (Report{"【購入費用の計算結果】", "購入単価:0500 購入数:1000", "《ミニ株式》",
                      "手数料:2500 消費税:125", "購入費用:502625"}));
    EXPECT_EQ(Lines("500/1000", kNone),
              (Report{"【購入費用の計算結果】", "購入単価:500 購入数:1000"}));
}

TEST(SaleReport, Lines) {
    EXPECT_EQ(Lines("0/0/600/1000", kDefaults),
              (Report{"【粗売却益の計算結果】", "売却単価:600 売却数:1000", "《単位株式》",
                      "手数料:2000 消費税:100", "粗売却益:597900"}));
    EXPECT_EQ(Lines("0/0/100/10", kAll),
              (Report{"【粗売却益の計算結果】", "売却単価:100 売却数:10", "《単位株式》",
                      "手数料:2000 消費税:100", "粗売却益:-1100", "《ミニ株式》",
                      "手数料:1000 消費税:50", "粗売却益:-50"}));
    EXPECT_EQ(Lines("0/0/600/1000", kNone),
              (Report{"【粗売却益の計算結果】", "売却単価:600 売却数:1000"}));
}

TEST(CapitalGainReport, Lines) {
    EXPECT_EQ(Lines("500/0/600/1000", kDefaults),
              (Report{"【譲渡益の計算結果】", "購入単価:500", "売却単価:600 売却数:1000",
                      "《単位株式》", "申告税:24908", "譲渡益:70892"}));
    EXPECT_EQ(Lines("500/0/600/1000", kAll),
              (Report{"【譲渡益の計算結果】", "購入単価:500", "売却単価:600 売却数:1000",
                      "《単位株式》", "申告税:24908", "譲渡益:70892", "源泉分離課税:6300",
                      "譲渡益      :89500", "《ミニ株式》", "申告税:24498", "譲渡益:69727",
                      "源泉分離課税:6300", "譲渡益      :87925"}));
    EXPECT_EQ(
        Lines("1000/0/900/100", With(true, false, true, true)),
        (Report{"【譲渡益の計算結果】", "購入単価:1000", "売却単価:900 売却数:100", "《単位株式》",
                "申告税:0", "譲渡益:-14200", "源泉分離課税:945", "譲渡益      :-15145"}));
    EXPECT_EQ(Lines("500/0/600/1000", With(false, true, false, true)),
              (Report{"【譲渡益の計算結果】", "購入単価:500", "売却単価:600 売却数:1000",
                      "《ミニ株式》", "源泉分離課税:6300", "譲渡益      :87925"}));
    EXPECT_EQ(Lines("500/0/600/1000", kNone),
              (Report{"【譲渡益の計算結果】", "購入単価:500", "売却単価:600 売却数:1000"}));
}

TEST(TargetReports, Lines) {
    EXPECT_EQ(Lines("500/1000/10", kDefaults),
              (Report{"【売却単価の計算結果】", "購入単価:500 購入数:1000", "収益目標率:10 ％",
                      "《単位株式》", "[申告税の場合]", "売却単価:573"}));
    EXPECT_EQ(Lines("500/1000/10", kAll),
              (Report{"【売却単価の計算結果】", "購入単価:500 購入数:1000", "収益目標率:10 ％",
                      "《単位株式》", "[申告税の場合]", "売却単価:573", "[源泉分離課税の場合]",
                      "売却単価:561", "《ミニ株式》", "[申告税の場合]", "売却単価:574",
                      "[源泉分離課税の場合]", "売却単価:562"}));
    EXPECT_EQ(Lines("500/1000/0/10000", kAll),
              (Report{"【売却単価の計算結果】", "購入単価:500 購入数:1000", "収益目標額:10000 円",
                      "《単位株式》", "[申告税の場合]", "売却単価:518", "[源泉分離課税の場合]",
                      "売却単価:520", "《ミニ株式》", "[申告税の場合]", "売却単価:519",
                      "[源泉分離課税の場合]", "売却単価:521"}));
    EXPECT_EQ(Lines("1/1/10000", kAll),
              (Report{"【売却単価の計算結果】", "購入単価:1 購入数:1", "収益目標率:10000 ％",
                      "《単位株式》", "[申告税の場合]", "計算できず", "[源泉分離課税の場合]",
                      "計算できず", "《ミニ株式》", "[申告税の場合]", "計算できず",
                      "[源泉分離課税の場合]", "計算できず"}));
    EXPECT_EQ(Lines("500/1000/00", With(true, false, false, true)),
              (Report{"【売却単価の計算結果】", "購入単価:500 購入数:1000", "収益目標率:00 ％",
                      "《単位株式》", "[源泉分離課税の場合]", "売却単価:510"}));
    EXPECT_EQ(Lines("500/1000/10", kNone),
              (Report{"【売却単価の計算結果】", "購入単価:500 購入数:1000", "収益目標率:10 ％"}));
}

}  // namespace
}  // namespace tesuro
