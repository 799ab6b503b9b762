/*
 * Tests the readers for add-on descriptors and file lists, the version arithmetic, and the check
 * on file names taken from packages. readAddonInfo must fill a record from the [Addon] group alone
 * and reset it fully when the file can't be used. ReadAddonIni is compared key by key with
 * QSettings on plain and tricky texts. ReadAddonFileList is compared with lookups in
 * ReadAddonIni's result.
 */
#include "addon_info.h"
#include "addon_fixture.h"

#include <QSettings>
#include <gtest/gtest.h>

TEST(AddonInfo, ReadsEveryKeyOfTheAddonGroup)
{
    AddonFolder folder;
    // The [Other] group also has a name key; only the [Addon] group's value may be read.
    folder.write(QStringLiteral("Addons/a.onaddon"),
                 "[Addon]\nname=Winter Set\ntextures_2d=true\ntextures_3d=false\ntextures_an=true\n"
                 "textures_li=true\ntextures_nat=true\ntextures_cd0=true\ntextures_cd2=true\nppxml=winter.xml\n"
                 "settings=set\ntextures=tex\nxml=x\npresets=WIN_\nhash=-12345\naddonversion=7\nfamily=2\n"
                 "majorversion=6\nminorversion=10\nbuildversion=99\n"
                 "[Other]\nname=not this one\n");
    SAddonInfo info;
    // Non-default values set first, to show that reading resets active to false and status to 0.
    info.active = true;
    info.status = 2;
    readAddonInfo(folder.addons() + QStringLiteral("a.onaddon"), info);
    EXPECT_FALSE(info.active);
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.name, QStringLiteral("Winter Set"));
    EXPECT_TRUE(info.textures_2d);
    EXPECT_FALSE(info.textures_3d);
    EXPECT_TRUE(info.textures_an && info.textures_li && info.textures_nat && info.textures_cd0 && info.textures_cd2);
    EXPECT_EQ(info.ppxml, QStringLiteral("winter.xml"));
    EXPECT_EQ(info.settings, QStringLiteral("set"));
    EXPECT_EQ(info.textures, QStringLiteral("tex"));
    EXPECT_EQ(info.xml, QStringLiteral("x"));
    EXPECT_EQ(info.presets, QStringLiteral("WIN_"));
    // The hash is read as a signed number, so a negative value survives.
    EXPECT_EQ(info.hash, -12345);
    EXPECT_EQ(info.addonversion, 7);
    EXPECT_EQ(info.family, 2);
    EXPECT_EQ(info.majorversion, 6);
    EXPECT_EQ(info.minorversion, 10);
    EXPECT_EQ(info.buildversion, 99);
}

TEST(AddonInfo, UnreadableDescriptorsLeaveAFreshRecord)
{
    AddonFolder folder;
    folder.write(QStringLiteral("Addons/empty.onaddon"), "[Addon]\n");
    // The length is given explicitly because the bytes include a zero, which would end a C string
    // early.
    folder.write(QStringLiteral("Addons/garbage.onaddon"), QByteArray("\x00\xff\x13[\xfe\x01name", 10));
    QDir().mkpath(folder.addons() + QStringLiteral("folder.onaddon"));
    // Larger than any descriptor may be: not parsed at all, though it holds a valid group.
    folder.write(QStringLiteral("Addons/huge.onaddon"),
                 "[Addon]\nname=Huge\nfamily=2\n" + QByteArray(int(kMaxAddonDescriptorBytes), '#'));
    // An empty group, binary bytes, a folder with a descriptor's name, a file over the limit, and
    // no file at all.
    for (const char* name : {"empty", "garbage", "folder", "huge", "missing"}) {
        SCOPED_TRACE(name);
        SAddonInfo info;
        // Values left from an earlier use must not survive a failed read.
        info.name = QStringLiteral("left over");
        info.active = true;
        info.family = 2;
        readAddonInfo(folder.addons() + QLatin1String(name) + QStringLiteral(".onaddon"), info);
        EXPECT_TRUE(info.name.isEmpty());
        EXPECT_FALSE(info.active);
        EXPECT_FALSE(info.textures_an);
        // Numbers default to -1, the hash and status to 0.
        EXPECT_EQ(info.family, -1);
        EXPECT_EQ(info.majorversion, -1);
        EXPECT_EQ(info.buildversion, -1);
        EXPECT_EQ(info.hash, 0);
        EXPECT_EQ(info.status, 0);
    }
}

TEST(AddonInfo, VersionNumbersHoldLargeMajorsAndOrderByBuild)
{
    // The number is major times 10,000,000 plus minor times 100,000 plus build: 6, 63, 3376 give
    // 60,000,000 + 6,300,000 + 3,376 = 66,303,376.
    EXPECT_EQ(ProgramVersionNumber(), 6LL * 10000000 + 63 * 100000 + 3376);
    EXPECT_EQ(AddonVersionNumber(6, 63, 3376), 66303376LL);
    // 215 x 10,000,000 no longer fits 32 bits.
    EXPECT_EQ(AddonVersionNumber(215, 0, 0), 2150000000LL);
    // The largest 32-bit major gives 21,474,836,470,000,000, which needs 64 bits.
    EXPECT_EQ(AddonVersionNumber(2147483647, 0, 0), 21474836470000000LL);
    SAddonInfo info;
    info.majorversion = 6;
    info.minorversion = 63;
    info.buildversion = 3377;
    // Build 3377 gives 66,303,377, one above the program's 66,303,376, so the add-on needs a newer
    // program.
    EXPECT_GT(AddonNeededVersion(info), ProgramVersionNumber());
}

// The one-pass reader must give exactly what QSettings gives, on plain files (read directly) and on every form
// it leaves to QSettings.
TEST(AddonInfo, IniReaderAgreesWithQSettings)
{
    const char* const texts[] = {
        "[Addon]\nname=Winter Set\nfamily=2\nhash=1420122625\n",
        "Amount=2\nname0=/data/Addons/xml/a.xml\nsize0=6\nremove0=true\nchecksize0=true\n",
        "[General]\nAmount=1\n[Addon]\nname=A\n",
        "[Addon]\r\nname=A\r\nppxml=a.xml\r\n",
        "[Addon]\nname=\nppxml=a=b.xml\n\n\n",
        // Left to QSettings: quotes, escapes, lists, comments, blanks, variants, non-ASCII, no "=".
        "[Addon]\nname=\"quoted, with comma\"\n",
        "[Addon]\nname=a\\tb\\\\c\n",
        "[Addon]\nname=one, two\n",
        "; comment\n[Addon]\nname=A ; trailing\n",
        "[Addon]\n name = spaced \n",
        "[Addon]\nname=@Variant(\\0\\0\\0\\x7f)\n",
        "[Addon]\nname=Gr\xc3\xbc\xc3\x9f" "e\n",
        "[Addon]\nname\nfamily=2\n",
        "[Addon\nname=A\n",
        "[Addon]\nname=A\nname=B\n",
        "[Add%20on]\nname=A\n",
        "[general]\nAmount=1\n[GENERAL]\nx=2\n",
        "[Addon]\nname=A\\\n continued\n",
    };
    AddonFolder folder;
    int n = 0;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Two copies: QSettings keeps what it parsed of a file, and one object's read would shape the other's.
        const QString path = folder.write(QStringLiteral("t%1.ini").arg(n), text);
        const QString copy = folder.write(QStringLiteral("c%1.ini").arg(n++), text);
        AddonIniValues expected;
        const QSettings ini(copy, QSettings::IniFormat);
        // If QSettings reports an error, the expected table stays empty, so ReadAddonIni must
        // return nothing for that text either.
        if (ini.status() == QSettings::NoError)
            for (const QString& key : ini.allKeys()) expected.insert(key, ini.value(key));
        const AddonIniValues read = ReadAddonIni(path);
        // Keys and QVariant values must match, including how a repeated key and a missing "]" come
        // out.
        EXPECT_EQ(read, expected);
    }
    // A missing file gives an empty table rather than an error.
    EXPECT_TRUE(ReadAddonIni(folder.data() + QStringLiteral("missing.ini")).isEmpty());
}

// The file-list reader keeps only what the start-up looks up, without a table of every key: for plain and
// special texts alike it must give what looking the keys up in ReadAddonIni's table gives.
TEST(AddonInfo, FileListReadsAsTheKeysLookedUp)
{
    const char* texts[] = {
        "Amount=2\nname0=/a/t0.dat\nsize0=7\nremove0=true\nchecksize0=true\nname1=/a/t1.dat\nsize1=9\nchecksize1=false\n",
        "Amount=3\nname01=/a/zero-one\nname1=/a/one\nsize1=+12\nchecksize1=1\nsize2=abc\nchecksize2=FALSE\n",
        "checksize0=0\nchecksize1=\nchecksize2=no\nchecksize3=False\nchecksize4=yes\nAmount=5\n",
        "[Addon]\nAmount=1\nname0=/a/grouped\nchecksize0=true\n",
        "[General]\nAmount=1\nname0=/a/general\nchecksize0=true\nsize0=3\n",
        "Amount=1\nname0=/a/first\nname0=/a/second\n",
        "Amount=1\nname0=\"/a/quoted name\"\nchecksize0=true\n",
        "Amount=999999999\nname999999999=/a/far\nchecksize999999999=true\nName0=/a/case\n",
        "Amount=100\nname0=/a/only\r\nsize0=1\r\n",
        "Amount=1\nname0=/a/x\n[Other]\nname0=/a/y\n[General]\nsize0=4\nchecksize0=true\n",
    };
    AddonFolder folder;
    int n = 0;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const QString path = folder.write(QStringLiteral("l%1.ini").arg(n), text);
        const QString copy = folder.write(QStringLiteral("m%1.ini").arg(n++), text);
        const AddonIniValues ini = ReadAddonIni(copy);
        const SAddonFileList list = ReadAddonFileList(path);
        // Amount is read as a 64-bit number, as ReadAddonIni's value converts it.
        EXPECT_EQ(list.amount, ini.value(QStringLiteral("Amount")).toLongLong());
        // keyCount counts every key in the file, not only the entries the list keeps.
        EXPECT_EQ(list.keyCount, ini.size());
        // Two indices past the key count cover entries that don't exist; those must come back with
        // an empty name, size 0 and no size check.
        for (qint64 k = 0; k < ini.size() + 2; ++k) {
            SCOPED_TRACE(k);
            const auto check = ini.constFind(QStringLiteral("checksize%1").arg(k));
            // The size check is on only when the key is present and its value converts to true.
            EXPECT_EQ(list.file(k).checkSize, check != ini.constEnd() && check->toBool());
            EXPECT_EQ(list.file(k).name, ini.value(QStringLiteral("name%1").arg(k)).toString());
            EXPECT_EQ(list.file(k).size, ini.value(QStringLiteral("size%1").arg(k)).toLongLong());
        }
    }
    const SAddonFileList missing = ReadAddonFileList(folder.data() + QStringLiteral("missing.ini"));
    EXPECT_EQ(missing.keyCount, 0);
    EXPECT_EQ(missing.amount, 0);
}

TEST(AddonInfo, PathPartsFromPackagesMustBePlainNames)
{
    const struct
    {
        QString name;
        bool plain;
    } cases[] = {{QStringLiteral("extra.xml"), true},   {QStringLiteral("a b.xml"), true},
                 {QStringLiteral("../x.xml"), false},   {QStringLiteral("/etc/passwd"), false},
                 {QStringLiteral("sub/x.xml"), false},  {QStringLiteral("sub\\x.xml"), false},
                 {QStringLiteral("."), false},          {QStringLiteral(".."), false},
                 {QStringLiteral("~x.xml"), false},     {QString(), false},
                 {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false}};
    // Only bare names pass: no separator of either kind, no "." or "..", no leading "~", no empty
    // name and no NUL character.
    for (const auto& c : cases) EXPECT_EQ(IsPlainAddonFileName(c.name), c.plain) << c.name.toStdString();
}
