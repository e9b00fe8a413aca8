<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>QTabBar</name>
    <message>
        <source>Scroll Left</source>
        <translation>Scroll Left</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Scroll Right</translation>
    </message>
</context>
<context>
    <name>RulesPage</name>
    <message>
        <source>税制</source>
        <translation>Tax rules</translation>
    </message>
    <message>
        <source>2002年までの税制（旧既定）</source>
        <translation>Tax rules to 2002 (old default)</translation>
    </message>
    <message>
        <source>2014年以降の税制（現行）</source>
        <translation>Tax rules from 2014 (current)</translation>
    </message>
    <message>
        <source>消費税率</source>
        <translation>Consumption tax</translation>
    </message>
    <message>
        <source>消費税率（％、2014年〜の税制で使う）</source>
        <translation>Consumption tax rate (%, for the rules from 2014)</translation>
    </message>
    <message>
        <source>％</source>
        <translation>%</translation>
    </message>
    <message>
        <source>NISAは手数料なし</source>
        <translation>No fee for NISA</translation>
    </message>
    <message>
        <source>NISAは手数料なし（2014年以降の税制で使う）</source>
        <translation>No fee for NISA (for the rules from 2014)</translation>
    </message>
    <message>
        <source>呼値</source>
        <translation>Tick size</translation>
    </message>
    <message>
        <source>1円刻み</source>
        <translation>1-yen steps</translation>
    </message>
    <message>
        <source>呼値（通常銘柄）</source>
        <translation>Tick size (ordinary shares)</translation>
    </message>
    <message>
        <source>呼値（TOPIX500）</source>
        <translation>Tick size (TOPIX500)</translation>
    </message>
    <message>
        <source>単位株式&#x3000;手数料表</source>
        <translation>Unit shares fee table</translation>
    </message>
    <message>
        <source>最低/率/最大</source>
        <translation>Min/rate/max</translation>
    </message>
    <message>
        <source>手数料表</source>
        <translation>Fee table</translation>
    </message>
    <message>
        <source>表なし</source>
        <translation>No table</translation>
    </message>
    <message>
        <source>表を編集…</source>
        <translation>Edit table…</translation>
    </message>
    <message>
        <source>単位株式&#x3000;手数料表を編集</source>
        <translation>Edit the unit shares fee table</translation>
    </message>
    <message>
        <source>ミニ株式&#x3000;手数料表</source>
        <translation>Mini shares fee table</translation>
    </message>
    <message>
        <source>ミニ株式&#x3000;手数料表を編集</source>
        <translation>Edit the mini shares fee table</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>変更</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>既定値</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>消去</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>計算</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>単位株式&#x3000;手数料</source>
        <translation>Unit shares fees</translation>
    </message>
    <message>
        <source>最低手数料</source>
        <translation>Minimum fee</translation>
    </message>
    <message>
        <source>手数料率</source>
        <translation>Fee rate</translation>
    </message>
    <message>
        <source>最大手数料</source>
        <translation>Maximum fee</translation>
    </message>
    <message>
        <source>円</source>
        <translation>¥</translation>
    </message>
    <message>
        <source>％</source>
        <translation>%</translation>
    </message>
    <message>
        <source>ミニ株式&#x3000;手数料</source>
        <translation>Mini shares fees</translation>
    </message>
    <message>
        <source>株式&#x3000;初期設定</source>
        <translation>Shares shown</translation>
    </message>
    <message>
        <source>単位株</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>ミニ株</source>
        <translation>Mini</translation>
    </message>
    <message>
        <source>税制&#x3000;初期設定</source>
        <translation>Taxes shown</translation>
    </message>
    <message>
        <source>変更</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>既定値</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Tesuro — 手数料計算機</source>
        <translation>Tesuro — fee calculator</translation>
    </message>
</context>
<context>
    <name>tesuro::AccessibleNames</name>
    <message>
        <source>ミニ株式</source>
        <translation>Mini shares</translation>
    </message>
    <message>
        <source>単位株式</source>
        <translation>Unit shares</translation>
    </message>
    <message>
        <source>計算式と結果</source>
        <translation>Expression and result</translation>
    </message>
    <message>
        <source>株式 %1</source>
        <translation>Shares %1</translation>
    </message>
    <message>
        <source>税制 %1</source>
        <translation>Tax %1</translation>
    </message>
</context>
<context>
    <name>tesuro::Application</name>
    <message>
        <source>x87 の拡張精度演算が有効でないため、計算結果が正しくありません</source>
        <translation>x87 extended precision is not active, so the results are not correct</translation>
    </message>
</context>
<context>
    <name>tesuro::ChartPage</name>
    <message>
        <source>%1 売却単価:%2 譲渡益:%3</source>
        <translation>%1 Sale price:%2 Net gain:%3</translation>
    </message>
    <message>
        <source>譲渡益</source>
        <translation>Net gain</translation>
    </message>
    <message>
        <source>目標の売却単価か譲渡益を計算すると描きます</source>
        <translation>Compute a target or a gain to draw it</translation>
    </message>
    <message>
        <source>この計算には描ける点がありません</source>
        <translation>Nothing to draw for this request</translation>
    </message>
    <message>
        <source>● 売却単価&#x3000;■ 損益分岐&#x3000;- - 目標</source>
        <translation>● Sale price  ■ Break-even  - - Target</translation>
    </message>
    <message>
        <source>売却単価</source>
        <translation>Sale price</translation>
    </message>
    <message>
        <source>目標 %1</source>
        <translation>Target %1</translation>
    </message>
    <message>
        <source>購入単価</source>
        <translation>Buy price</translation>
    </message>
    <message>
        <source>■ 損益分岐 </source>
        <translation>■ Break-even </translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>PNG保存</source>
        <translation>Save PNG</translation>
    </message>
    <message>
        <source>SVG保存</source>
        <translation>Save SVG</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>&apos;%1&apos; に保存できません</source>
        <translation>Cannot save &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>tesuro::ExpressionForms</name>
    <message>
        <source>計算の形式（/ で区切る）
購入費用: 単価/株数&#x3000;例 500/1000
粗売却益: 0/0/単価/株数&#x3000;例 0/0/600/1000
目標利率の売却単価: 買値/株数/利率&#x3000;例 500/1000/10
目標金額の売却単価: 買値/株数/0/金額&#x3000;例 500/1000/0/50000
譲渡益: 買値/0/売値/株数&#x3000;例 500/0/600/1000</source>
        <translation>Expression forms (separated by /)
Purchase cost: price/shares  e.g. 500/1000
Gross proceeds: 0/0/price/shares  e.g. 0/0/600/1000
Sale price for a target rate: buy/shares/rate  e.g. 500/1000/10
Sale price for a target amount: buy/shares/0/amount  e.g. 500/1000/0/50000
Capital gain: buy/0/sell/shares  e.g. 500/0/600/1000</translation>
    </message>
</context>
<context>
    <name>tesuro::FeeEditNotes</name>
    <message>
        <source>手数料表を使用中</source>
        <translation>Fee table in use</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>最大手数料0円: すべての手数料が0円になります</source>
        <translation>Maximum fee 0 yen: every fee is 0 yen</translation>
    </message>
    <message>
        <source>最低・最大の「なし」は -1 と入れます</source>
        <translation>Type -1 for no minimum or maximum</translation>
    </message>
</context>
<context>
    <name>tesuro::FeePlanExamples</name>
    <message>
        <source>手数料なし（2026年）</source>
        <translation>No fee (2026)</translation>
    </message>
    <message>
        <source>約定ごと・段階制・税込（2026年）</source>
        <translation>Per trade, tiered, tax incl. (2026)</translation>
    </message>
    <message>
        <source>1日定額・刻みと上限・税込（2026年）</source>
        <translation>Daily flat fee, steps and cap, tax incl. (2026)</translation>
    </message>
    <message>
        <source>対面・率＋定額・最低あり・税込（2026年）</source>
        <translation>In person, rate + fixed, minimum, tax incl. (2026)</translation>
    </message>
    <message>
        <source>空の表</source>
        <translation>Empty table</translation>
    </message>
</context>
<context>
    <name>tesuro::FeeTableEditor</name>
    <message>
        <source>例から始める</source>
        <translation>Start from an example</translation>
    </message>
    <message>
        <source>（選ぶ）</source>
        <translation>(choose)</translation>
    </message>
    <message>
        <source>行を追加</source>
        <translation>Add row</translation>
    </message>
    <message>
        <source>以降</source>
        <translation>Then every</translation>
    </message>
    <message>
        <source>以降 何円ごとに</source>
        <translation>Then every how many yen</translation>
    </message>
    <message>
        <source>以降 何円ずつ加える</source>
        <translation>Then how many yen to add</translation>
    </message>
    <message>
        <source>円ごとに</source>
        <translation>yen add</translation>
    </message>
    <message>
        <source>円</source>
        <translation>yen</translation>
    </message>
    <message>
        <source>表の%1</source>
        <translation>Table&apos;s %1</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>最低手数料</source>
        <translation>Minimum fee</translation>
    </message>
    <message>
        <source>最大手数料</source>
        <translation>Maximum fee</translation>
    </message>
    <message>
        <source>税込</source>
        <translation>Tax incl.</translation>
    </message>
    <message>
        <source>表の手数料は税込</source>
        <translation>The table&apos;s fees include the tax</translation>
    </message>
    <message>
        <source>試算 約定代金</source>
        <translation>Try an amount</translation>
    </message>
    <message>
        <source>表があるとき option ページの最低・率・最大は使いません（表の最低・最大・税込は表が持ちます）。約定代金が空の行は上限なし（最後の行だけ）。</source>
        <translation>With a table the option page&apos;s minimum, rate and maximum are not used (the table has its own minimum, maximum and tax mark). A row without an amount has no upper limit (the last row only).</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>約定代金（以下）</source>
        <translation>Amount (up to)</translation>
    </message>
    <message>
        <source>定額（円）</source>
        <translation>Fixed (yen)</translation>
    </message>
    <message>
        <source>率（％）</source>
        <translation>Rate (%)</translation>
    </message>
    <message>
        <source>%1行目 </source>
        <translation>Row %1 </translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>上限なし</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>%1行目 を削除</source>
        <translation>Remove row %1</translation>
    </message>
    <message>
        <source>編集した表を例で置き換えますか？</source>
        <translation>Replace the edited table with the example?</translation>
    </message>
    <message>
        <source>置き換える</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>数値ではありません</source>
        <translation>Not a number</translation>
    </message>
    <message>
        <source>定額か率を入れます</source>
        <translation>Enter a fixed fee or a rate</translation>
    </message>
    <message>
        <source>赤い欄を直すと OK を押せます</source>
        <translation>Correct the red fields to press OK</translation>
    </message>
    <message>
        <source>行を追加します（最低・最大・税込だけでは表になりません）</source>
        <translation>Add a row (a minimum, a maximum and the tax mark alone make no table)</translation>
    </message>
    <message>
        <source>上限なしは最後の行だけです</source>
        <translation>Only the last row may have no limit</translation>
    </message>
    <message>
        <source>約定代金は前の行より大きくします</source>
        <translation>The amount must be larger than the row before</translation>
    </message>
    <message>
        <source>「以降」の前に行を追加します</source>
        <translation>Add a row before &apos;Then every&apos;</translation>
    </message>
    <message>
        <source>「以降」には最後の行の約定代金が要ります</source>
        <translation>&apos;Then every&apos; needs the last row&apos;s amount</translation>
    </message>
    <message>
        <source>0 円より大きくします</source>
        <translation>Must be more than 0 yen</translation>
    </message>
    <message>
        <source>%1行目では表になりません（率は0〜100％）</source>
        <translation>Row %1 makes no table (rates are 0 to 100%)</translation>
    </message>
    <message>
        <source>%1行目では表になりません（手数料は円の範囲）</source>
        <translation>Row %1 makes no table (fees must stay in the yen range)</translation>
    </message>
    <message>
        <source>「以降」では表になりません（手数料は円の範囲）</source>
        <translation>&apos;Then every&apos; makes no table (fees must stay in the yen range)</translation>
    </message>
    <message>
        <source>表が長すぎます（保存できるのは%1バイトまで）</source>
        <translation>The table is too long (at most %1 bytes can be saved)</translation>
    </message>
    <message>
        <source>手数料 ―</source>
        <translation>Fee —</translation>
    </message>
    <message>
        <source>表なし: option ページの最低・率・最大</source>
        <translation>No table: the option page&apos;s minimum, rate and maximum</translation>
    </message>
    <message>
        <source>手数料 ―（税率が数値ではありません）</source>
        <translation>Fee — (the tax rate is not a number)</translation>
    </message>
    <message>
        <source>手数料 %1円</source>
        <translation>Fee %1 yen</translation>
    </message>
    <message>
        <source>&#x3000;消費税 %1円</source>
        <translation>  Consumption tax %1 yen</translation>
    </message>
    <message>
        <source>&#x3000;消費税 ―（税率が数値ではありません）</source>
        <translation>  Consumption tax — (the tax rate is not a number)</translation>
    </message>
    <message>
        <source>手数料 ―（計算できません）</source>
        <translation>Fee — (cannot be computed)</translation>
    </message>
</context>
<context>
    <name>tesuro::FirstStartDialog</name>
    <message>
        <source>Tesuro — はじめに</source>
        <translation>Tesuro — Getting started</translation>
    </message>
    <message>
        <source>どの規則で計算を始めますか。

今日の規則: 2014年以降の税制・消費税10%・呼値の刻み・
NISAは手数料なし・課税口座とNISAを表示
2002年までの規則: 消費税5%・申告税26%・源泉分離課税1.05%・
最低手数料2000円（組み込みの設定）

どちらも後からオプションと規則のページで変えられます。</source>
        <translation>Which rules do you want to compute with?

Today&apos;s rules: tax rules from 2014, consumption tax 10%, tick sizes,
no fee for NISA, taxable account and NISA shown
Rules to 2002: consumption tax 5%, declared tax 26%, withholding tax 1.05%,
minimum fee 2000 yen (the built-in settings)

Both can be changed later on the option and rules pages.</translation>
    </message>
    <message>
        <source>単位株の手数料</source>
        <translation>Unit share fees</translation>
    </message>
    <message>
        <source>今日の規則で始める</source>
        <translation>Start with today&apos;s rules</translation>
    </message>
    <message>
        <source>2002年までの規則で始める</source>
        <translation>Start with the rules to 2002</translation>
    </message>
</context>
<context>
    <name>tesuro::ProgressBox</name>
    <message>
        <source>残り約 %1 分</source>
        <translation>About %1 min left</translation>
    </message>
    <message>
        <source>残り約 %1 秒</source>
        <translation>About %1 s left</translation>
    </message>
    <message>
        <source>計算中…</source>
        <translation>Computing…</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>tesuro::ScrollMark</name>
    <message>
        <source>下に続きあり</source>
        <translation>More below</translation>
    </message>
</context>
<context>
    <name>tesuro::TForm1</name>
    <message>
        <source>設定の変更を保存していません。保存しますか？</source>
        <translation>The settings have unsaved changes. Save them?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存しない</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>計算後は新しい式</source>
        <translation>New expression after a result</translation>
    </message>
    <message>
        <source>結果の表示中に数字・「/」を押すか貼り付けると、新しい式を始めます</source>
        <translation>While a result shows, a digit, &apos;/&apos; or a paste starts a new expression</translation>
    </message>
    <message>
        <source>2002年までの税制・消費税5%</source>
        <translation>Rules to 2002 · consumption tax 5%</translation>
    </message>
    <message>
        <source>2014年以降の税制・消費税%1%</source>
        <translation>Rules from 2014 · consumption tax %1%</translation>
    </message>
    <message>
        <source>・手数料表</source>
        <translation> · fee table</translation>
    </message>
    <message>
        <source>設定ファイルを読み込めません: 組み込みの設定で計算します</source>
        <translation>Cannot read the settings file: computing with the built-in settings</translation>
    </message>
    <message>
        <source>設定ファイルの [%1] %2 を読めません: 組み込みの設定で計算します</source>
        <translation>Cannot read [%1] %2 of the settings file: computing with the built-in settings</translation>
    </message>
</context>
</TS>
