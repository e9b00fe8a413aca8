<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>JournalWindow</name>
    <message>
        <source>手数料プラン</source>
        <translation>Fee plan</translation>
    </message>
    <message>
        <source>表を編集…</source>
        <translation>Edit table…</translation>
    </message>
    <message>
        <source>計算ページの手数料</source>
        <translation>The calculator&apos;s fees</translation>
    </message>
    <message>
        <source>独自の表: %1</source>
        <translation>Own table: %1</translation>
    </message>
    <message>
        <source>なし（手数料を記録しない）</source>
        <translation>None (no fee booked)</translation>
    </message>
    <message>
        <source>口座の手数料表</source>
        <translation>The account&apos;s fee table</translation>
    </message>
    <message>
        <source>口座の名前</source>
        <translation>Account name</translation>
    </message>
    <message>
        <source>手数料を入力しなかった記録も計算し直す</source>
        <translation>Charge again the trades entered without a fee</translation>
    </message>
    <message>
        <source>手数料表を変更</source>
        <translation>Change the plan</translation>
    </message>
    <message>
        <source>口座を追加</source>
        <translation>Add account</translation>
    </message>
    <message>
        <source>新しい口座</source>
        <translation>New account</translation>
    </message>
    <message>
        <source>%1 は整数で入力してください</source>
        <translation>Enter %1 as a whole number</translation>
    </message>
    <message>
        <source>口座の手数料体系</source>
        <translation>from the account&apos;s plan</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>口座</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>約定日</source>
        <translation>Trade date</translation>
    </message>
    <message>
        <source>コード</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>銘柄</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>株数</source>
        <translation>Shares</translation>
    </message>
    <message>
        <source>単価・金額</source>
        <translation>Price or amount</translation>
    </message>
    <message>
        <source>手数料</source>
        <translation>Fee</translation>
    </message>
    <message>
        <source>消費税</source>
        <translation>Fee tax</translation>
    </message>
    <message>
        <source>口座がありません（下の「口座を追加」で作ってください）</source>
        <translation>No account yet (make one with Add account below)</translation>
    </message>
    <message>
        <source>金額</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>支払日 %1・所得税 %2 円・住民税 %3 円</source>
        <translation>Paid %1, national tax %2 yen, local tax %3 yen</translation>
    </message>
    <message>
        <source>受渡日 %1・手数料 %2 円・消費税 %3 円</source>
        <translation>Settles %1, fee %2 yen, fee tax %3 yen</translation>
    </message>
    <message>
        <source>ファイルを選ぶ…</source>
        <translation>Choose a file…</translation>
    </message>
    <message>
        <source>Tesuro の CSV か証券会社の取引履歴（楽天証券、SBI証券、岡三）を選ぶか、この窓に落としてください</source>
        <translation>Choose Tesuro&apos;s CSV or a broker&apos;s trade history (Rakuten, SBI, Okasan), or drop it onto this window</translation>
    </message>
    <message>
        <source>取り込む</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>取り込むファイル</source>
        <translation>File to import</translation>
    </message>
    <message>
        <source>CSV (*.csv *.CSV);;すべてのファイル (*)</source>
        <translation>CSV (*.csv *.CSV);;All files (*)</translation>
    </message>
    <message>
        <source>ファイル: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>%1 を読めません</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>%1 から %2 行を取り込みました（%3 行はすでにありました）</source>
        <translation>Imported %2 rows from %1 (%3 were there already)</translation>
    </message>
    <message>
        <source>この売却の税 %1 円（所得税 %2・住民税 %3）</source>
        <translation>Tax of this sale %1 yen (national %2, local %3)</translation>
    </message>
    <message>
        <source>この売却で還付 %1 円（所得税 %2・住民税 %3）</source>
        <translation>Refund from this sale %1 yen (national %2, local %3)</translation>
    </message>
    <message>
        <source>売却単価 %1 円・受渡代金 %2 円・取得費 %3 円・損益 %4 円
%5・税引後 %6 円</source>
        <translation>Price %1 yen, proceeds %2 yen, cost %3 yen, gain %4 yen
%5, net %6 yen</translation>
    </message>
    <message>
        <source>利益率 %</source>
        <translation>Gain rate %</translation>
    </message>
    <message>
        <source>利益額 円</source>
        <translation>Gain in yen</translation>
    </message>
    <message>
        <source>呼値 標準</source>
        <translation>Standard ticks</translation>
    </message>
    <message>
        <source>呼値 TOPIX500</source>
        <translation>TOPIX500 ticks</translation>
    </message>
    <message>
        <source>1 円刻み</source>
        <translation>1-yen steps</translation>
    </message>
    <message>
        <source>売却を計画</source>
        <translation>Plan a sale</translation>
    </message>
    <message>
        <source>保有を選んでください</source>
        <translation>Choose a position</translation>
    </message>
    <message>
        <source>株数は整数で入力してください</source>
        <translation>Enter the shares as a whole number</translation>
    </message>
    <message>
        <source>利益額は円の整数で入力してください</source>
        <translation>Enter the gain as whole yen</translation>
    </message>
    <message>
        <source>目標に届く売却単価はありません</source>
        <translation>No price reaches the target</translation>
    </message>
    <message>
        <source>取引帳を開いていません</source>
        <translation>The journal is not open</translation>
    </message>
    <message>
        <source>損益</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>源泉税</source>
        <translation>Withheld</translation>
    </message>
    <message>
        <source>取引帳を開く</source>
        <translation>Open the journal</translation>
    </message>
    <message>
        <source>%1年の損益と源泉徴収</source>
        <translation>%1: net and tax withheld</translation>
    </message>
    <message>
        <source>特定（源泉あり）</source>
        <translation>Specified (withholding)</translation>
    </message>
    <message>
        <source>特定（源泉なし）</source>
        <translation>Specified (no withholding)</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>General</translation>
    </message>
    <message>
        <source>NISA</source>
        <translation>NISA</translation>
    </message>
    <message>
        <source>買付</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>分割・併合</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>配当</source>
        <translation>Dividend</translation>
    </message>
    <message>
        <source>受渡日</source>
        <translation>Settlement</translation>
    </message>
    <message>
        <source>単価</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>取得費</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>譲渡益</source>
        <translation>Gains</translation>
    </message>
    <message>
        <source>譲渡損</source>
        <translation>Losses</translation>
    </message>
    <message>
        <source>源泉徴収</source>
        <translation>Withheld</translation>
    </message>
    <message>
        <source>還付</source>
        <translation>Refunded</translation>
    </message>
    <message>
        <source>年間の税額</source>
        <translation>Year&apos;s tax</translation>
    </message>
    <message>
        <source>NISA枠の残り</source>
        <translation>NISA allowance left</translation>
    </message>
    <message>
        <source>確定申告の見積もり（特定口座・源泉徴収なしと一般口座）: 損益 %1 円・配当 %2 円・繰越損失の控除 %3 円・課税される譲渡益 %4 円と配当 %5 円・税 %6 円（所得税 %7・住民税 %8）・翌年への繰越 %9 円・期限切れ %10 円</source>
        <translation>Tax return estimate (specified accounts without withholding and general accounts): net %1 yen, dividends %2 yen, carried losses used %3 yen, taxed gains %4 yen and dividends %5 yen, tax %6 yen (national %7, local %8), carried to next year %9 yen, expired %10 yen</translation>
    </message>
    <message>
        <source>Tesuro — 取引帳</source>
        <translation>Tesuro — Journal</translation>
    </message>
    <message>
        <source>選択した記録を削除</source>
        <translation>Remove selected</translation>
    </message>
    <message>
        <source>CSV に書き出す…</source>
        <translation>Export as CSV…</translation>
    </message>
    <message>
        <source>絞り込み</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>取引</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>保有</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>受渡日で数えた年の損益と税</source>
        <translation>Net and tax of the year, by settlement date</translation>
    </message>
    <message>
        <source>年間</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>取り込み</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>書き出すファイル</source>
        <translation>File to export to</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>%1 に書き出せません</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>すべての口座</source>
        <translation>All accounts</translation>
    </message>
    <message>
        <source>%1年</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>すべての年</source>
        <translation>All years</translation>
    </message>
    <message>
        <source>徴収・還付</source>
        <translation>Withheld or refunded</translation>
    </message>
    <message>
        <source>所得税</source>
        <translation>National</translation>
    </message>
    <message>
        <source>住民税</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>徴収</source>
        <translation>Withheld</translation>
    </message>
    <message>
        <source>年間を CSV に書き出す…</source>
        <translation>Export the year as CSV…</translation>
    </message>
    <message>
        <source>月の損益</source>
        <translation>Month&apos;s net</translation>
    </message>
    <message>
        <source>源泉徴収の累計</source>
        <translation>Withheld so far</translation>
    </message>
    <message>
        <source>%1月</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>編集をやめる</source>
        <translation>Cancel edit</translation>
    </message>
    <message>
        <source>変更</source>
        <translation>Save change</translation>
    </message>
    <message>
        <source>選択した記録を編集</source>
        <translation>Edit selected entry</translation>
    </message>
    <message>
        <source>分割・併合の記録は編集できません（削除して記録し直してください）</source>
        <translation>A split or consolidation cannot be edited (remove it and enter it again)</translation>
    </message>
    <message>
        <source>取引帳を読んでいます…</source>
        <translation>Reading the journal…</translation>
    </message>
    <message>
        <source>追加する</source>
        <translation>To add</translation>
    </message>
    <message>
        <source>すでにある</source>
        <translation>Already there</translation>
    </message>
    <message>
        <source>読み飛ばす</source>
        <translation>Skipped</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>信用取引</source>
        <translation>Margin trade</translation>
    </message>
    <message>
        <source>投資信託</source>
        <translation>Fund</translation>
    </message>
    <message>
        <source>入出庫</source>
        <translation>Transfer in or out</translation>
    </message>
    <message>
        <source>株式の現物売買ではない取引</source>
        <translation>Not a cash trade of shares</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>All</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>State</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>理由・エラー</source>
        <translation>Reason or error</translation>
    </message>
    <message>
        <source>ファイル: %1（%2）</source>
        <translation>File: %1 (%2)</translation>
    </message>
    <message>
        <source>追加する: %1&#x3000;すでにある: %2&#x3000;読み飛ばす: %3&#x3000;エラー: %4</source>
        <translation>To add: %1, already there: %2, skipped: %3, in error: %4</translation>
    </message>
    <message>
        <source>エラーの行を直すまで取り込めません</source>
        <translation>Nothing can be imported until the rows in error are fixed</translation>
    </message>
    <message>
        <source>%1 の%2の追加</source>
        <translation>adding the %1 %2</translation>
    </message>
    <message>
        <source>%1 の%2の削除</source>
        <translation>removing the %1 %2</translation>
    </message>
    <message>
        <source>%1 の%2の変更</source>
        <translation>changing the %1 %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>円</source>
        <translation>yen</translation>
    </message>
    <message>
        <source>楽天証券の取引履歴</source>
        <translation>Rakuten Securities&apos; trade history</translation>
    </message>
    <message>
        <source>SBI証券の約定履歴</source>
        <translation>SBI Securities&apos; trade history</translation>
    </message>
    <message>
        <source>岡三証券の株式約定履歴</source>
        <translation>Okasan Securities&apos; trade history</translation>
    </message>
    <message>
        <source>Tesuro の CSV</source>
        <translation>Tesuro&apos;s CSV</translation>
    </message>
    <message>
        <source>損益分岐点 %1 円</source>
        <translation>Break-even %1 yen</translation>
    </message>
    <message>
        <source>損益分岐点はありません</source>
        <translation>No break-even price</translation>
    </message>
    <message>
        <source>売付</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>平均取得単価</source>
        <translation>Average unit cost</translation>
    </message>
    <message>
        <source>価格を入力</source>
        <translation>Enter prices</translation>
    </message>
    <message>
        <source>1 行に「コード 単価」を入力するか貼り付けてください（今日の価格）</source>
        <translation>Type or paste one &quot;code price&quot; a line (today&apos;s prices)</translation>
    </message>
    <message>
        <source>%1 の価格です（%2 日前）</source>
        <translation>A price of %1 (%2 days old)</translation>
    </message>
    <message>
        <source>%1: 取得費 %2 円</source>
        <translation>%1: cost %2 yen</translation>
    </message>
    <message>
        <source>・時価 %1 円・評価損益 %2 円</source>
        <translation>, market value %1 yen, unrealized %2 yen</translation>
    </message>
    <message>
        <source>価格の日付</source>
        <translation>Price date</translation>
    </message>
    <message>
        <source>時価</source>
        <translation>Market value</translation>
    </message>
    <message>
        <source>評価損益</source>
        <translation>Unrealized</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>価格を入力…</source>
        <translation>Enter prices…</translation>
    </message>
    <message>
        <source>年末</source>
        <translation>Year-end</translation>
    </message>
    <message>
        <source>同日に買い戻すと損益 %1 円・平均取得単価 %2 円、%3 に買い戻すと損失は残り平均取得単価 %4 円</source>
        <translation>Bought back the same day: gain %1 yen, unit cost %2 yen; bought back on %3: the loss stands, unit cost %4 yen</translation>
    </message>
    <message>
        <source>税引後</source>
        <translation>After tax</translation>
    </message>
    <message>
        <source>買い戻し</source>
        <translation>Buying back</translation>
    </message>
    <message>
        <source>%1年の年内受渡最終日 %2</source>
        <translation>Last trade date settling in %1: %2</translation>
    </message>
    <message>
        <source>・NISA枠の残り %1 円（%2 の約定まで）</source>
        <translation>, NISA allowance left %1 yen (trades through %2)</translation>
    </message>
    <message>
        <source>売却の税（負は還付）</source>
        <translation>Tax of the sale (below 0: refunded)</translation>
    </message>
    <message>
        <source>売却の約定日</source>
        <translation>Trade date of the sales</translation>
    </message>
    <message>
        <source>税の年</source>
        <translation>Tax year</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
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
損切りの売却単価: 買値/株数/-利率&#x3000;例 500/1000/-5
譲渡益: 買値/0/売値/株数&#x3000;例 500/0/600/1000</source>
        <translation>Expression forms (separated by /)
Purchase cost: price/shares  e.g. 500/1000
Gross proceeds: 0/0/price/shares  e.g. 0/0/600/1000
Sale price for a target rate: buy/shares/rate  e.g. 500/1000/10
Sale price for a target amount: buy/shares/0/amount  e.g. 500/1000/0/50000
Stop-loss sale price: buy/shares/-rate  e.g. 500/1000/-5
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
        <source>1日定額</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>1日の約定代金の合計で手数料を決める</source>
        <translation>The fee is charged once on the day&apos;s trades by their total</translation>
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
        <source>小数は4桁までです</source>
        <translation>At most four decimals</translation>
    </message>
    <message>
        <source>0〜%1円にします</source>
        <translation>Must be 0 to %1 yen</translation>
    </message>
    <message>
        <source>0円以上にします（なしは空欄）</source>
        <translation>Must be 0 yen or more (leave it empty for none)</translation>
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
Rules until 2002: consumption tax 5%, declared tax 26%, withholding tax 1.05%,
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
        <translation>Rules until 2002 · consumption tax 5%</translation>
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
        <source>・手数料表（1日定額: その日の約定1件として）</source>
        <translation> · fee table (daily: as the day&apos;s only trade)</translation>
    </message>
    <message>
        <source>設定ファイルを読み込めません: 組み込みの設定で計算します</source>
        <translation>Cannot read the settings file: computing with the built-in settings</translation>
    </message>
    <message>
        <source>設定ファイルの [%1] %2 を読めません: 組み込みの設定で計算します</source>
        <translation>Cannot read [%1] %2 of the settings file: computing with the built-in settings</translation>
    </message>
    <message>
        <source>マイナス</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source>目標（利率・金額）の符号&#x3000;例 500/1000/-5</source>
        <translation>The sign of a target (rate or amount)  e.g. 500/1000/-5</translation>
    </message>
    <message>
        <source>「-」は目標（利率・金額）の先頭にだけ入力できます</source>
        <translation>&apos;-&apos; goes only at the start of the target (rate or amount)</translation>
    </message>
    <message>
        <source>ウィンドウを大きくできる</source>
        <translation>Window can grow</translation>
    </message>
    <message>
        <source>ウィンドウの大きさを変えられるようにし、計算結果を表示欄に収めます</source>
        <translation>Lets the window be resized and fits the results into the display</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1円</source>
        <translation>%1 yen</translation>
    </message>
    <message>
        <source>最低 %1・率 %2%・最大 %3</source>
        <translation>minimum %1 · rate %2% · maximum %3</translation>
    </message>
    <message>
        <source>定額</source>
        <translation>flat</translation>
    </message>
    <message>
        <source>規則と手数料を付けてコピー</source>
        <translation>Copy with the rules and fees</translation>
    </message>
</context>
</TS>
