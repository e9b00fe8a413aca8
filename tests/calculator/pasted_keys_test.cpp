#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "calculator/pasted_keys.h"

namespace tesuro {
namespace {

// A table of pasted texts and what they type; a refusal types nothing.
struct Paste {
    std::u32string_view text;
    char separator;
    const char* typed;
    const char* refusal = "";
};

TEST(KeysOfPaste, TypesTheDigitsSlashesAndPointsOfAPrice) {
    const Paste cases[] = {
        {U"500.5/100", '.', "500.5/100"},
        {U"3,000円/100株", '.', "3000/100"},
        {U"１，２５０．５／１００株", '.', "1250.5/100"},
        {U"５００／1,000\n", '.', "500/1000"},
        {U" ¥1 200 / 3\u3000", '.', "1200/3"},
        {U"1,234,567/1,000", '.', "1234567/1000"},
        {U"価格: 500.5円、株数: 100", '.', "", "貼り付けできません: 数字の間に「、」があります"},
        // Outside the digits only "/" is typed; a point right before the first digit belongs
        // to the number, one after the last does not.
        {U"/500/1000/", '.', "/500/1000/"},
        {U"買値.5/100", '.', ".5/100"},
        {U"500/100.", '.', "500/100"},
        {U"abc 。\t-+.", '.', ""},
        {U"", '.', ""},
        // Under a locale whose separator is ",", a comma is a point and "." types the same.
        {U"500,5/100", ',', "500,5/100"},
        {U"500.5/1,000", ',', "500,5/1,000"},
        {U"５００，５／１００", ',', "500,5/100"},
    };
    for (const Paste& paste : cases) {
        const PastedKeys keys = KeysOfPaste(paste.text, paste.separator);
        EXPECT_EQ(keys.keys, paste.typed) << paste.typed;
        EXPECT_EQ(keys.refusal, paste.refusal) << paste.typed;
    }
}

// A "-" that starts a field's number is its sign, whatever the field: the window says where a
// sign may stand.
TEST(KeysOfPaste, TypesTheSignThatStartsAField) {
    const Paste cases[] = {
        {U"500/1000/-5", '.', "500/1000/-5"},
        {U"500 / 1,000 / -5 %", '.', "500/1000/-5"},
        {U"500/1000/0/-50,000円", '.', "500/1000/0/-50000"},
        {U"５００／１０００／－５", '.', "500/1000/-5"},
        {U"500/1000/−5", '.', "500/1000/-5"},
        {U"500/1000/-.5", '.', "500/1000/-.5"},
        {U"500/1000/-0,5", ',', "500/1000/-0,5"},
        {U"-5", '.', "-5"},
        {U"損切り -5", '.', "-5"},
        {U"0/0/-600/1000", '.', "0/0/-600/1000"},
        {U"500/1000/- 5", '.', "", "貼り付けできません: 数字の間に「-」があります"},
        {U"500/1000/-/5", '.', "", "貼り付けできません: 数字の間に「-」があります"},
    };
    for (const Paste& paste : cases) {
        const PastedKeys keys = KeysOfPaste(paste.text, paste.separator);
        EXPECT_EQ(keys.keys, paste.typed) << paste.typed;
        EXPECT_EQ(keys.refusal, paste.refusal) << paste.typed;
    }
}

// Between two digits anything else refuses the whole paste, and the refusal names it as it was
// pasted; a comma that groups no thousands is refused rather than dropped.
TEST(KeysOfPaste, RefusesWhatIsNotAnExpression) {
    const Paste cases[] = {
        {U"3,000円で100株買って3,250円で売る", '.', "",
         "貼り付けできません: 数字の間に「で」があります"},
        {U"500-10", '.', "", "貼り付けできません: 数字の間に「-」があります"},
        {U"500/1000/5-", '.', "500/1000/5"},  // after the last digit: skipped
        {U"500/1000/--5", '.', "", "貼り付けできません: 数字の間に「-」があります"},
        {U"500x100", '.', "", "貼り付けできません: 数字の間に「x」があります"},
        {U"500\U0001F600100", '.', "", "貼り付けできません: 数字の間に「\U0001F600」があります"},
        {U"1,5/100", '.', "", "貼り付けできません: 「,」が3桁ごとの区切りではありません"},
        {U"12,3456/100", '.', "", "貼り付けできません: 「,」が3桁ごとの区切りではありません"},
        {U"500円，100株", '.', "", "貼り付けできません: 「，」が3桁ごとの区切りではありません"},
        {U"500, 600", '.', "", "貼り付けできません: 「,」が3桁ごとの区切りではありません"},
        {U"１００￥", '.', "100"},  // after the last digit: skipped
        {U"１００￥5", '.', "", "貼り付けできません: 数字の間に「￥」があります"},
    };
    for (const Paste& paste : cases) {
        const PastedKeys keys = KeysOfPaste(paste.text, paste.separator);
        EXPECT_EQ(keys.keys, paste.typed) << paste.refusal;
        EXPECT_EQ(keys.refusal, paste.refusal) << paste.refusal;
        EXPECT_EQ(keys.refusalInEnglish.empty(), keys.refusal.empty()) << paste.refusal;
    }
    // In English the same line, the offending character quoted as it was pasted.
    EXPECT_EQ(KeysOfPaste(U"500x100", '.').refusalInEnglish,
              "Not pasted: 'x' stands between the digits");
    EXPECT_EQ(KeysOfPaste(U"500円，100株", '.').refusalInEnglish,
              "Not pasted: '，' does not group three digits");
}

// On generated texts of the characters that matter: a paste either types nothing and says why,
// or types every digit and slash of the text in order (full-width ones as ASCII), its decimal
// points as the separator, and nothing else.
TEST(KeysOfPaste, TypesEveryDigitAndSlashOrNothing) {
    const std::u32string alphabet = U"0123456789/.,１／，．円株 \u3000\nで-";
    std::mt19937 random(22);
    for (int run = 0; run < 20000; ++run) {
        std::u32string text;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        for (const char separator : {'.', ','}) {
            const PastedKeys keys = KeysOfPaste(text, separator);
            if (!keys.refusal.empty()) {
                EXPECT_EQ(keys.keys, "");
                continue;
            }
            std::string digitsAndSlashes;
            for (const char32_t c : text) {
                if ((c >= U'0' && c <= U'9') || c == U'/') {
                    digitsAndSlashes += static_cast<char>(c);
                } else if (c == U'１') {
                    digitsAndSlashes += '1';
                } else if (c == U'／') {
                    digitsAndSlashes += '/';
                }
            }
            std::string typedWithoutPoints;
            for (std::size_t i = 0; i < keys.keys.size(); ++i) {
                const char c = keys.keys[i];
                if (c == '-') {
                    // A sign starts a field's number.
                    EXPECT_TRUE(i == 0 || keys.keys[i - 1] == '/') << keys.keys;
                    ASSERT_LT(i + 1, keys.keys.size()) << keys.keys;
                    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(keys.keys[i + 1])) ||
                                keys.keys[i + 1] == separator)
                        << keys.keys;
                } else if (c != separator) {
                    typedWithoutPoints += c;
                }
            }
            EXPECT_EQ(typedWithoutPoints, digitsAndSlashes);
        }
    }
}

}  // namespace
}  // namespace tesuro
