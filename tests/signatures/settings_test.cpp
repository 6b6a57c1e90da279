// The settings as one value and the one table of configuration keys: reading, the first
// run's file and saving, without any window.

#include "signatures/settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/text.h"

namespace qbx::signatures {
namespace {

const FileStamp kStamp{".99b4r1", "09-30-1996"};

// A value for every setting that differs from the defaults and survives a save.
Settings Unusual() {
    Settings s;
    s.SigNewsreader = "pan";
    s.SigNewsreaderPath = "/usr/bin/";
    s.SigTargetFile = "signature";
    s.SigTargetFilepath = "/home/me/";
    s.SigDBaseFile = "/home/me/sigs.dat";
    s.RandomizerDelay = 75;
    s.RandomizerEnabled = true;
    s.MinimizeProgram = true;
    s.UseHeaders = true;
    s.UseFooters = true;
    s.LaunchNewsreader = true;
    s.EndWithNewsreader = true;
    s.NetscapeSigfile = true;
    s.SetCurrentMinimize = true;
    s.FixedFontSize = "11";
    s.VariableFontSize = "12.5";
    s.FontStyle = "Variable";
    s.NewsreaderWindowTitle = "Pan*";
    s.SignatureLineEnds = LineEnds::CRLF;
    s.DrawWithoutRepeats = true;
    s.DrawOnlyFitting = true;
    return s;
}

// The same without the lines of our own, which the original files never have.
Settings UnusualOriginal() {
    Settings s = Unusual();
    s.NewsreaderWindowTitle.clear();
    s.SignatureLineEnds = LineEnds::LF;
    s.DrawWithoutRepeats = false;
    s.DrawOnlyFitting = false;
    return s;
}

TEST(SettingsTable, EveryKeyIsListedOnceAndEndsWithItsEqualsSign) {
    std::set<std::string_view> keys;
    for (const SettingKey& key : SettingKeys()) {
        EXPECT_TRUE(keys.insert(key.key).second) << key.key;
        EXPECT_EQ(key.key.back(), '=') << key.key;
    }
}

// Saving and reading back gives every setting again, except those the table says the
// load normalises; each key is checked on its own, so a key saved from the wrong
// setting fails here.
TEST(SettingsTable, EverySavedKeyReadsBackIntoItsOwnSetting) {
    for (const SettingKey& key : SettingKeys()) {
        if (!key.saved || !key.read || key.normalisedOnLoad) {
            continue;
        }
        for (const Settings& value : {Settings(), Unusual()}) {
            const std::string line = std::string(key.key) + key.saved(value, kStamp) + "\r\n";
            LoadedSettings fromDefaults = ReadSettings(line, Settings());
            LoadedSettings fromOthers =
                ReadSettings(line, value == Unusual() ? Settings() : Unusual());
            // The key alone brings its own setting to the saved value...
            EXPECT_EQ(SettingsFileBytes(ReadSettings(line, value).settings, kStamp),
                      SettingsFileBytes(value, kStamp))
                << key.key;
            // ...and changes what it reads into, whatever the start.
            EXPECT_EQ(key.saved(fromDefaults.settings, kStamp), key.saved(value, kStamp))
                << key.key;
            EXPECT_EQ(key.saved(fromOthers.settings, kStamp), key.saved(value, kStamp)) << key.key;
        }
    }
    EXPECT_EQ(ReadSettings(SettingsFileBytes(Unusual(), kStamp), Settings()).settings, Unusual());
}

// One key read alone changes its own line of the saved file and no other: a key saved
// from another key's setting fails here.
TEST(SettingsTable, EachKeyChangesOnlyItsOwnLineOfTheSavedFile) {
    const std::vector<std::string> plain = SplitLines(SettingsFileBytes(Settings(), kStamp));
    for (const SettingKey& key : SettingKeys()) {
        if (!key.saved || !key.read) {
            continue;
        }
        const std::string value = key.saved(Unusual(), kStamp);
        const std::string line = std::string(key.key) + value;
        std::vector<std::string> saved =
            SplitLines(SettingsFileBytes(ReadSettings(line, Settings()).settings, kStamp));
        // A line saved only when set comes after all the others.
        if (key.savedWhen) {
            ASSERT_EQ(saved.size(), plain.size() + 1) << key.key;
            EXPECT_EQ(saved.back(), line);
            saved.pop_back();
        }
        ASSERT_EQ(saved.size(), plain.size());
        for (size_t i = 0; i < saved.size(); ++i) {
            if (StartsWith(saved[i], key.key)) {
                EXPECT_EQ(saved[i], key.normalisedOnLoad ? saved[i] : line);
            } else {
                EXPECT_EQ(saved[i], plain[i]) << "reading " << line;
            }
        }
    }
}

TEST(SettingsTable, ANormalisedKeyIsStableAfterOneRoundTrip) {
    Settings odd = Unusual();
    odd.FixedFontName = "lucida";
    odd.SetCurrentSwitchTab = true;  // both on: the later line wins
    odd.RandomizerDelay = 0;
    odd.FontStyle = "fixed";
    const std::string once = SettingsFileBytes(
        ReadSettings(SettingsFileBytes(odd, kStamp), Settings()).settings, kStamp);
    const std::string twice = SettingsFileBytes(ReadSettings(once, Settings()).settings, kStamp);
    EXPECT_EQ(once, twice);
    const Settings read = ReadSettings(once, Settings()).settings;
    EXPECT_EQ(read.FixedFontName, DefaultFixedFont);
    EXPECT_FALSE(read.SetCurrentSwitchTab);
    EXPECT_TRUE(read.SetCurrentMinimize);
    EXPECT_EQ(read.RandomizerDelay, DefaultDelay);
    EXPECT_EQ(read.FontStyle, "Variable");
}

TEST(SettingsFile, SavingWritesTheTwentyTwoLinesInTheirOrder) {
    EXPECT_EQ(SettingsFileBytes(UnusualOriginal(), kStamp),
              JoinLines({"SigNewsreader=pan",
                         "SigNewsreaderPath=/usr/bin/",
                         "SigTargetFile=signature",
                         "SigTargetFilePath=/home/me/",
                         "SigDBaseFile=/home/me/sigs.dat",
                         "RandomizerDelay= 75",
                         "StartRandomizer=True",
                         "MinimizeProgram=True",
                         "Headers_Enabled=True",
                         "Footers_Enabled=True",
                         "Launch_Agent=True",
                         "Shutdown_With_Agent=True",
                         "Create_Netscape_Sigfile=True",
                         "SetCurrentSwitchTab=False",
                         "SetCurrentMinimize=True",
                         "FontFixed_Name=courier new",
                         "FontFixed_Size=11",
                         "FontVariable_Name=arial",
                         "FontVariable_Size=12.5",
                         "FontStyle=Variable",
                         "ProgramVersion=.99b4r1",
                         "ConfigfileDate=09-30-1996"}));
}

TEST(SettingsFile, LinesOfOurOwnFollowTheOriginalOnesOnlyWhenSet) {
    const std::string original = SettingsFileBytes(UnusualOriginal(), kStamp);
    EXPECT_EQ(SettingsFileBytes(Unusual(), kStamp),
              original +
                  "NewsreaderWindowTitle=Pan*\r\nSignatureLineEnds=CRLF\r\n"
                  "DrawWithoutRepeats=True\r\nDrawOnlyFitting=True\r\n");
    // Read when present, whatever else the file holds; any other word is LF.
    const Settings read =
        ReadSettings("SignatureLineEnds=CRLF\r\nNewsreaderWindowTitle=*Mozilla Thunderbird\r\n",
                     Settings())
            .settings;
    EXPECT_EQ(read.SignatureLineEnds, LineEnds::CRLF);
    EXPECT_EQ(read.NewsreaderWindowTitle, "*Mozilla Thunderbird");
    EXPECT_EQ(ReadSettings("SignatureLineEnds=crlf\r\n", Unusual()).settings.SignatureLineEnds,
              LineEnds::LF);
    // A pattern the user set is kept even when it is the default's own.
    Settings agent = UnusualOriginal();
    agent.NewsreaderWindowTitle = DefaultNewsreaderWindowTitle;
    EXPECT_EQ(SettingsFileBytes(agent, kStamp), original + "NewsreaderWindowTitle=Agent -*\r\n");
    const Settings draws =
        ReadSettings("DrawWithoutRepeats=True\r\nDrawOnlyFitting=true\r\n", Settings()).settings;
    EXPECT_TRUE(draws.DrawWithoutRepeats);
    EXPECT_FALSE(draws.DrawOnlyFitting);
}

TEST(SettingsFile, TheFirstRunsFileReadsAsTheDefaultSettings) {
    const std::string bytes = DefaultSettingsFileBytes("/data", kStamp);
    EXPECT_EQ(SplitLines(bytes).size(), 22u);
    EXPECT_EQ(bytes.find("Create_Netscape_Sigfile="), std::string::npos);
    EXPECT_NE(bytes.find("\r\nRandomizerDelay=30\r\n"), std::string::npos);
    const LoadedSettings loaded = ReadSettings(bytes, Settings());
    EXPECT_EQ(loaded.settings, DefaultSettings("/data"));
    EXPECT_EQ(TargetFilePath(loaded.settings), "/data/sigfile.txt");
    EXPECT_FALSE(loaded.oldFormat);
}

TEST(SettingsFile, LinesThatActWhenReadAreReportedBesideTheValue) {
    const LoadedSettings loaded = ReadSettings(
        "MinimizeProgram=True\r\nMinimizeProgram=False\r\nLaunch_Agent=True\r\n"
        "Launch_Agent=no\r\nTargetSignature=C:\\SIG.TXT\r\n",
        Settings());
    EXPECT_FALSE(loaded.settings.MinimizeProgram);
    EXPECT_TRUE(loaded.minimizeAtStart);
    EXPECT_FALSE(loaded.settings.LaunchNewsreader);
    EXPECT_TRUE(loaded.launchAtStartup);
    EXPECT_TRUE(loaded.oldFormat);
    EXPECT_EQ(loaded.TargetSignature, "C:\\SIG.TXT");
}

TEST(SettingsFile, ASingleByteFileReadsAsWindows1252) {
    const Settings read = ReadSettings("SigTargetFilePath=/home/Jos\xE9/\r\n", Settings()).settings;
    EXPECT_EQ(read.SigTargetFilepath, "/home/Jos\xC3\xA9/");
    EXPECT_NE(SettingsFileBytes(read, kStamp).find("SigTargetFilePath=/home/Jos\xC3\xA9/\r\n"),
              std::string::npos);
}

TEST(SettingsFile, AnyDelayAboveTheMostIsTheMost) {
    const struct {
        const char* value;
        int delay;
    } cases[] = {
        {"301", 300},   {"1e999", 300}, {"3e2", 300}, {"400.7", 300}, {"+1000000000000", 300},
        {"1e-999", 30}, {"-1e999", 30}, {"0.4", 30},  {"0.6", 1},     {"299.5", 300},
    };
    for (const auto& c : cases) {
        const std::string line = std::string("RandomizerDelay=") + c.value + "\r\n";
        EXPECT_EQ(ReadSettings(line, Settings()).settings.RandomizerDelay, c.delay) << c.value;
    }
}

}  // namespace
}  // namespace qbx::signatures
