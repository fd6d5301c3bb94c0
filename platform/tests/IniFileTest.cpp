#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    platform::IniFile WithText(const QByteArray& text) {
        QFile f(PathOf("Ado.ini"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        return platform::IniFile(PathOf("Ado.ini"));
    }
    QByteArray TextOf(const QString& name) const {
        QFile f(PathOf(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir_;
};

struct ReadCase {
    const char* name;
    QByteArray file;
    QString section;
    QString key;
    QString defaultValue;
    QString expected;
};

TEST_F(IniFileTest, ReadsValuesAsTheProfileFunctionsDo) {
    const ReadCase cases[] = {
        {"plain value", "[CONNECT]\nSERVER=db1\n", "CONNECT", "SERVER", "", "db1"},
        {"names ignore case", "[connect]\nserver=db1\n", "CONNECT", "SERVER", "", "db1"},
        {"blanks around key and value dropped", "[CONNECT]\n  USER  =  sa  \n", "CONNECT", "USER",
         "", "sa"},
        {"CRLF lines", "[CONNECT]\r\nUSER=admin\r\n", "CONNECT", "USER", "sa", "admin"},
        {"missing key gives default", "[CONNECT]\nSERVER=db1\n", "CONNECT", "USER", "sa", "sa"},
        {"missing section gives default", "[OTHER]\nUSER=x\n", "CONNECT", "USER", "sa", "sa"},
        {"default loses trailing blanks", "", "CONNECT", "USER", "sa  ", "sa"},
        {"empty value is not the default", "[CONNECT]\nUSER=\n", "CONNECT", "USER", "sa", ""},
        {"double quotes removed", "[A]\nK=\"  x y \"\n", "A", "K", "", "  x y "},
        {"single quotes removed", "[A]\nK='v'\n", "A", "K", "", "v"},
        {"unmatched quote kept", "[A]\nK=\"v\n", "A", "K", "", "\"v"},
        {"first of two equal keys wins", "[A]\nK=1\nK=2\n", "A", "K", "", "1"},
        {"key of the next section not seen", "[A]\n[B]\nK=2\n", "A", "K", "d", "d"},
        {"comment line is no key", "[A]\n;K=1\n", "A", "K", "d", "d"},
        {"value keeps its own equal signs", "[A]\nK=a=b\n", "A", "K", "", "a=b"},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBF[A]\nK=宿舍\n", "A", "K", "", "宿舍"},
    };
    for (const ReadCase& c : cases) {
        platform::IniFile ini = WithText(c.file);
        EXPECT_EQ(ini.GetString(c.section, c.key, c.defaultValue), c.expected) << c.name;
    }
}

TEST_F(IniFileTest, MissingFileGivesDefaults) {
    platform::IniFile ini(PathOf("none.ini"));
    EXPECT_EQ(ini.GetString("CONNECT", "USER", "sa"), "sa");
    EXPECT_EQ(ini.GetString("CONNECT", "SERVER"), "");
    EXPECT_EQ(ini.GetInt("ExampleData", "AmendExample", 1), 1);
    EXPECT_TRUE(ini.SectionNames().isEmpty());
}

TEST_F(IniFileTest, ValueLongerThanTheBufferIsCutToBufferLessOne) {
    const QString long300(300, 'x');
    platform::IniFile ini = WithText("[CONNECT]\nPASSWORD=" + long300.toUtf8() + "\n");
    EXPECT_EQ(ini.GetString("CONNECT", "PASSWORD").size(), 254);
    EXPECT_EQ(ini.GetString("CONNECT", "PASSWORD", "", 10), "xxxxxxxxx");
    EXPECT_EQ(ini.GetString("CONNECT", "MISSING", long300).size(), 254); // the default too
    EXPECT_EQ(ini.GetString("CONNECT", "PASSWORD", "", 0), "");
}

TEST_F(IniFileTest, CutNeverSplitsACharacterOutsideTheBasicPlane) {
    // U+20000 takes two UTF-16 units; a cut between them would leave half a character.
    QString text = QString(3, 'a') + QString::fromUcs4(U"\U00020000");
    platform::IniFile ini = WithText("[A]\nK=" + text.toUtf8() + "\n");
    EXPECT_EQ(ini.GetString("A", "K", "", 5), "aaa");
}

struct IntCase {
    const char* name;
    QByteArray value;
    int expected;
};

TEST_F(IniFileTest, ReadsIntegersAsGetPrivateProfileInt) {
    const IntCase cases[] = {
        {"decimal", "42", 42},           {"negative", "-7", -7},
        {"blanks then sign", " +5", 5},  {"trailing text", "12px", 12},
        {"no number gives 0", "abc", 0}, {"hex", "0x1F", 31},
        {"empty gives default", "", 99},
    };
    for (const IntCase& c : cases) {
        platform::IniFile ini = WithText("[W]\nleft=" + c.value + "\n");
        EXPECT_EQ(ini.GetInt("W", "left", 99), c.expected) << c.name;
    }
    EXPECT_EQ(WithText("[W]\n").GetInt("W", "left", -3), -3);
}

TEST_F(IniFileTest, WritingCreatesTheFileAndReadsBack) {
    platform::IniFile ini(PathOf("Hostiva.ini"));
    ASSERT_TRUE(ini.WriteInt("Window", "left", -12));
    ASSERT_TRUE(ini.WriteString("Window", "FullScreen", "1"));
    EXPECT_EQ(TextOf("Hostiva.ini"), "[Window]\nleft=-12\nFullScreen=1\n");
    EXPECT_EQ(ini.GetInt("Window", "left", 0), -12);
}

TEST_F(IniFileTest, WritingKeepsOtherLinesAndReplacesInPlace) {
    platform::IniFile ini = WithText("; widths\n[District]\nValue=100,80\n\n[Room]\nValue=50\n");
    ASSERT_TRUE(ini.WriteString("district", "value", "120,90"));
    ASSERT_TRUE(ini.WriteString("District", "Extra", "x"));
    ASSERT_TRUE(ini.WriteString("Building", "Value", "70"));
    EXPECT_EQ(TextOf("Ado.ini"), "; widths\n[District]\nValue=120,90\nExtra=x\n\n[Room]\n"
                                 "Value=50\n\n[Building]\nValue=70\n");
}

TEST_F(IniFileTest, DeletesKeysAndSections) {
    platform::IniFile ini = WithText("[A]\nK=1\nL=2\n[B]\nM=3\n");
    ASSERT_TRUE(ini.DeleteKey("A", "k"));
    ASSERT_TRUE(ini.DeleteSection("b"));
    ASSERT_TRUE(ini.DeleteKey("None", "K")); // nothing to delete is no failure
    EXPECT_EQ(TextOf("Ado.ini"), "[A]\nL=2\n");
    EXPECT_EQ(ini.SectionNames(), QStringList{"A"});
    EXPECT_EQ(ini.KeyNames("A"), QStringList{"L"});
}

TEST_F(IniFileTest, WritingIntoAMissingFolderFails) {
    platform::IniFile ini(PathOf("no/such/folder/Hostiva.ini"));
    EXPECT_FALSE(ini.WriteString("Window", "left", "1"));
    EXPECT_FALSE(QFile::exists(ini.Path()));
}

} // namespace
