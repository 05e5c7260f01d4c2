#include "save/save_error.h"
#include "save/save_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace torotare::save {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Saves `bytes` to `path` the ordinary way: a producer writing the new file.
void Save(const fs::path& path, const std::string& bytes) {
  SaveFile(path.string(), [&](const TSaveSpace& space) { WriteBytes(space.FilePath, bytes); });
}

class SaveTogether : public testing::Test {
protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("save_together." + std::to_string(::getpid()) + "." +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directory(Folder);
    WriteBytes(Folder / "a.xlsx", "old workbook");
    WriteBytes(Folder / "b.pdf", "old certificate");
  }
  void TearDown() override { fs::remove_all(Folder); }

  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
      names.insert(entry.path().filename().string());
    return names;
  }

  fs::path Folder;
};

TEST_F(SaveTogether, AllFilesOrNone) {
  {
    TSaveTogether together;
    Save(Folder / "a.xlsx", "new workbook");
    Save(Folder / "c.png", "new picture");
    // Written, but not in place until the whole group is.
    EXPECT_EQ(ReadBytes(Folder / "a.xlsx"), "old workbook");
    EXPECT_FALSE(fs::exists(Folder / "c.png"));
    EXPECT_THROW(SaveFile((Folder / "b.pdf").string(),
                          [](const TSaveSpace&) { throw std::runtime_error("the certificate failed"); }),
                 std::runtime_error);
    // The run ends here with its failure, before Commit.
  }
  EXPECT_EQ(ReadBytes(Folder / "a.xlsx"), "old workbook");
  EXPECT_EQ(ReadBytes(Folder / "b.pdf"), "old certificate");
  EXPECT_EQ(Listing(), (std::set<std::string>{"a.xlsx", "b.pdf"}));

  {
    TSaveTogether together;
    Save(Folder / "a.xlsx", "new workbook");
    Save(Folder / "b.pdf", "new certificate");
    Save(Folder / "c.png", "new picture");
    together.Commit();
  }
  EXPECT_EQ(ReadBytes(Folder / "a.xlsx"), "new workbook");
  EXPECT_EQ(ReadBytes(Folder / "b.pdf"), "new certificate");
  EXPECT_EQ(ReadBytes(Folder / "c.png"), "new picture");
  EXPECT_EQ(Listing(), (std::set<std::string>{"a.xlsx", "b.pdf", "c.png"}));

  // Outside a group, a save is in place when it returns.
  Save(Folder / "a.xlsx", "newer workbook");
  EXPECT_EQ(ReadBytes(Folder / "a.xlsx"), "newer workbook");
}

// A rename that fails at the commit puts back the files the group has
// already replaced, and removes those it had added.
TEST_F(SaveTogether, AFailedRenamePutsTheEarlierFilesBack) {
  const auto hardLinks = fs::hard_link_count(Folder / "a.xlsx");
  TSaveTogether together;
  Save(Folder / "a.xlsx", "new workbook");
  Save(Folder / "c.png", "new picture");
  Save(Folder / "b.pdf", "new certificate");
  // Something else makes a folder of the last target before the commit.
  fs::remove(Folder / "b.pdf");
  fs::create_directory(Folder / "b.pdf");
  try {
    together.Commit();
    ADD_FAILURE() << "committed";
  } catch (const ESaveError& e) {
    EXPECT_EQ(std::string(e.what()), "\"" + (Folder / "b.pdf").string() + "\" is a folder. Choose a file name.");
  }
  EXPECT_EQ(ReadBytes(Folder / "a.xlsx"), "old workbook");
  EXPECT_EQ(fs::hard_link_count(Folder / "a.xlsx"), hardLinks);
  EXPECT_FALSE(fs::exists(Folder / "c.png"));
  EXPECT_TRUE(fs::is_directory(Folder / "b.pdf"));
  EXPECT_EQ(Listing(), (std::set<std::string>{"a.xlsx", "b.pdf"}));
}

} // namespace
} // namespace torotare::save
