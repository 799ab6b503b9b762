/*
 * Checks the text helpers ElideMiddle, ElideTextToWidth, MemorySizeText, TranslateParts and
 * GetFileName against tables of expected strings. ExpectRows traces each row by its label, so a
 * failure names the row. TranslateParts runs first with no translator, then with TestTranslator
 * installed, which is removed before the local object goes out of scope.
 */
#include "helper/texts.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QTranslator>
#include <gtest/gtest.h>

#include <climits>

using namespace Helper;

namespace {

struct TextRow
{
    const char* what;
    QString got, want;
};

void ExpectRows(std::initializer_list<TextRow> rows)
{
    for (const TextRow& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.got, r.want);
    }
}

// Translates "a" and "b" in context "ctx" and the UTF-8 text "Größe" in "CRawModule".
class TestTranslator : public QTranslator
{
public:
    // Returns a null string for any other text, which Qt treats as untranslated, so that source
    // text passes through unchanged.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QByteArray c(context), s(source);
        if (c == "ctx" && s == "a") return "A";
        if (c == "ctx" && s == "b") return "B";
        if (c == "CRawModule" && QString::fromUtf8(s) == QString::fromUtf8("Größe")) return "Size";
        return QString();
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

TEST(HelperTexts, ElideMiddle)
{
    // n counts the kept characters: n/2 from the start and the rest from the end, so n = 5 keeps
    // "ab" and "fgh". A count at or above the length returns the whole text; counts below 2 give
    // an empty string.
    ExpectRows({{"n = 4", ElideMiddle("abcdefgh", "...", 4), "ab...gh"},
                {"n = 5", ElideMiddle("abcdefgh", "..", 5), "ab..fgh"},
                {"n = 8", ElideMiddle("abcdefgh", "..", 8), "abcdefgh"},
                {"n = 20", ElideMiddle("abcdefgh", "..", 20), "abcdefgh"},
                {"n = 2", ElideMiddle("abcdefgh", "~", 2), "a~h"},
                {"n = 1", ElideMiddle("abcdefgh", "..", 1), ""},
                {"n = -3", ElideMiddle("abcdefgh", "..", -3), ""}});
}

TEST(HelperTexts, ElideTextToWidth)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const int avg = metrics.averageCharWidth();
    const QString text = "Kalibrierungsprofil_Nikon_D800_Standard.ini";
    const int full = metrics.horizontalAdvance(text);

    // The width includes a margin of two average character widths, and only the rest holds text. A
    // width equal to the margin, zero or negative gives an empty string.
    ExpectRows({{"room for all", ElideTextToWidth(text, "...", font, full + 2 * avg), text},
                {"only the margin", ElideTextToWidth(text, "...", font, 2 * avg), ""},
                {"width 0", ElideTextToWidth(text, "...", font, 0), ""},
                {"width -1", ElideTextToWidth(text, "...", font, -1), ""},
                {"width INT_MIN", ElideTextToWidth(text, "...", font, INT_MIN), ""}});

    // The result must fit the available width and be the longest ElideMiddle shortening that fits,
    // found by searching every count k.
    for (int maxWidth : {full / 2 + 2 * avg, full / 3 + 2 * avg, 6 * avg}) {
        SCOPED_TRACE(maxWidth);
        const QString result = ElideTextToWidth(text, "...", font, maxWidth);
        const int available = maxWidth - 2 * avg;
        EXPECT_LE(metrics.horizontalAdvance(result), available);
        // The longest shortening that fits: one character more does not.
        int n = -1;
        for (int k = 0; k <= text.size(); ++k)
            if (ElideMiddle(text, "...", k) == result) n = k;
        ASSERT_GE(n, 0) << result.toStdString();
        EXPECT_GT(metrics.horizontalAdvance(ElideMiddle(text, "...", n + 1)), available);
    }
}

TEST(HelperTexts, MemorySizeText)
{
    // Counted in bytes, with 1 MB = 1048576 and 1 GB = 1073741824. 1048534057 bytes is 999.96 MB:
    // it shows as 1000 MB but stays in MB. 4294967295 is 3.99999 GB, shown as 4, and 1310720 is
    // exactly 1.25 MB, shown as 1.3.
    ExpectRows({{"0", MemorySizeText(0), "0 MB"},
                {"1.5 GiB", MemorySizeText(1610612736u), "1.5 GB"},
                {"999.96 MB stays MB", MemorySizeText(1048534057u), "1000 MB"},
                {"largest count", MemorySizeText(4294967295u), "4 GB"},
                {"10 MB", MemorySizeText(10485760u), "10 MB"},
                {"1.25 MB rounds half away", MemorySizeText(1310720u), "1.3 MB"},
                {"1000 MB is GB", MemorySizeText(1048576000u), "1 GB"}});
}

TEST(HelperTexts, TranslateParts)
{
    // Empty parts are kept, so "a||b" joins to "a++b". The separator is matched case-sensitively.
    // An empty context, text or separator gives an empty string.
    ExpectRows({{"no translator", TranslateParts("ctx", "a||b", "|", "+"), "a++b"},
                {"empty joiner", TranslateParts("ctx", "a|b", "|", ""), "ab"},
                {"case-sensitive separator", TranslateParts("ctx", "aXbxa", "x", "-"), "aXb-a"},
                {"empty context", TranslateParts("", "a|b", "|", "+"), ""},
                {"empty text", TranslateParts("ctx", "", "|", "+"), ""},
                {"empty separator", TranslateParts("ctx", "a|b", "", "+"), ""}});

    TestTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // Each part is translated on its own. "c" has no translation and stays, and the empty part
    // still gets its joiners.
    ExpectRows({{"translated parts", TranslateParts("ctx", "a||b|c", "|", " / "), "A /  / B / c"},
                {"UTF-8 source text", TranslateParts("CRawModule", QString::fromUtf8("Größe;x"), ";", ","),
                 "Size,x"}});
    QCoreApplication::removeTranslator(&translator);
}

TEST(HelperTexts, GetFileName)
{
    // The name starts after whichever separator, slash or backslash, comes last, so a trailing
    // separator leaves an empty name.
    ExpectRows({{"both separators, backslash last", GetFileName("C:\\dir/sub\\file.jpg"), "file.jpg"},
                {"both separators, slash first", GetFileName("/home/u/a\\b.jpg"), "b.jpg"},
                {"slash last", GetFileName("C:\\dir\\sub/file.jpg"), "file.jpg"},
                {"no separator", GetFileName("name.jpg"), "name.jpg"},
                {"trailing separator", GetFileName("/home/u/"), ""},
                {"empty", GetFileName(""), ""}});
}
