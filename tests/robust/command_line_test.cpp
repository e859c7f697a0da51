// The command line: every option's good values, and the bad ones each refused with a one-line message
// naming the option (the game then exits with code 2, tests/robust/bad_options.sh).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"

namespace {

namespace fs = std::filesystem;

// Builds the argv that eng::ParseOptions expects, a program name first and then the arguments.
// args is a copy, so the char pointers into its strings hold until this returns and no longer.
bool Parse(std::vector<std::string> args, eng::AppOptions& o, std::string& error) {
  // Has to come before the pointers are taken, since inserting moves the strings.
  args.insert(args.begin(), "valdorra");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return eng::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creates root as well, and must run first: an ofstream does not make the folder its file goes
    // into.
    fs::create_directories(folder);
    std::ofstream(script) << "frames 1\n";
    std::ofstream(plainFile) << "not a folder\n";
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed cleanup there instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Members are initialised in the order they are declared, so root has to stay above the three
  // paths built from it.
  fs::path root =
      fs::temp_directory_path() / ("valdorra-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::string folder = (root / "data").string();
  std::string script = (root / "run.vds").string();
  std::string plainFile = (root / "file.txt").string();
};

TEST_F(CommandLineTest, GoodValuesAreTakenExactly) {
  eng::AppOptions o;
  std::string error;
  // Three of these values are the largest accepted: 8192 for a screen side, 2^64 - 1 for the seed
  // and 2^31 - 1 for the frames. The next test has each of them plus one refused.
  ASSERT_TRUE(Parse({"--screen", "8192x1", "--seed", "18446744073709551615", "--frames", "2147483647", "--script",
                     script, "--data-dir", folder},
                    o, error))
      << error;
  EXPECT_EQ(o.screenW, 8192);
  EXPECT_EQ(o.screenH, 1);
  EXPECT_TRUE(o.seeded);
  EXPECT_EQ(o.seed, UINT64_MAX);
  EXPECT_EQ(o.maxFrames, INT_MAX);
  EXPECT_EQ(o.script, script);
  EXPECT_TRUE(o.headless) << "a script runs headless";

  eng::AppOptions d;
  ASSERT_TRUE(Parse({"--screen", "720x1280", "--seed", "0", "--frames", "0", "--script", "-"}, d, error)) << error;
  EXPECT_EQ(d.screenW, 720);
  EXPECT_EQ(d.screenH, 1280);
  EXPECT_EQ(d.seed, 0u);
  EXPECT_EQ(d.maxFrames, 0) << "0 runs until the game quits";
  // A settings folder that does not exist yet is made at the first save.
  ASSERT_TRUE(Parse({"--data-dir", (root / "new/folder").string()}, d, error)) << error;
}

TEST_F(CommandLineTest, EachBadValueIsRefusedWithOneLineNamingItsOption) {
  struct Case {
    std::string option, value;
  };
  const Case cases[] = {
      {"--screen", "46341x46341"},  // past any screen (and W × H overflows an int)
      {"--screen", "8193x100"},
      {"--screen", "720x1280junk"},
      {"--screen", "720x1280x2"},
      {"--screen", "0x1280"},
      {"--screen", "-720x1280"},
      {"--screen", "+720x1280"},
      {"--screen", " 720x1280"},
      {"--screen", "720 x1280"},
      {"--screen", "99999999999999999999x1"},
      {"--screen", "720"},
      {"--screen", ""},
      {"--seed", "abc"},
      {"--seed", "12abc"},
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},  // one past the largest
      {"--seed", ""},
      {"--frames", "-1"},
      {"--frames", "10x"},
      {"--frames", "2147483648"},
      {"--frames", "1e3"},
      {"--frames", ""},
      {"--script", "DIRECTORY"},
      {"--data-dir", "FILE"},
      {"--data-dir", ""},
      {"--safe-area", "1,2,3"},
  };
  for (Case c : cases) {
    // The two words stand for paths of the fixture, known only at run time, which is why the loop
    // takes each case by copy. A folder is refused as a script, and a plain file as a data folder.
    if (c.value == "DIRECTORY") c.value = folder;
    if (c.value == "FILE") c.value = plainFile;
    SCOPED_TRACE(c.option + " '" + c.value + "'");
    eng::AppOptions o;
    std::string error;
    EXPECT_FALSE(Parse({c.option, c.value}, o, error));
    // rfind from position 0 can match only at the start, so the message has to begin with the
    // option's name.
    EXPECT_EQ(error.rfind(c.option, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // A missing value and an unknown option are refused the same way.
  for (std::vector<std::string> args : {std::vector<std::string>{"--seed"}, {"--screen"}, {"--bogus"}}) {
    eng::AppOptions o;
    std::string error;
    EXPECT_FALSE(Parse(args, o, error)) << args[0];
    // Here the name may stand anywhere in the message.
    EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
