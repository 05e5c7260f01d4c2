// Every byte a save writes is checked, however its writer treats a failure:
// a disk that fills at any point of the file fails the save, keeps the old
// file and leaves nothing of the save's own.

#include "save/save_error.h"
#include "save/save_file.h"
#include "tests/save/file_size_limit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <unistd.h>

namespace torotare::save {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// 20,000 bytes of a file, as three kinds of writer write them.
const std::string Content = [] {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += static_cast<char>('a' + i % 26);
  return bytes;
}();

struct TWriter {
  const char* Name;
  std::function<void(const TSaveSpace&)> Produce;
};

const TWriter Writers[] = {
    // As Qt's writers do: one large write, its result not looked at.
    {"one write, unchecked", [](const TSaveSpace& space) { space.Output->Write(Content.data(), Content.size()); }},
    // Many small writes, the last one short.
    {"small writes, unchecked",
     [](const TSaveSpace& space) {
       for (std::size_t at = 0; at < Content.size(); at += 1000) space.Output->Write(Content.data() + at, 1000);
     }},
    // A C library's stdio stream, buffered, whose writer gives up in its own words.
    {"stdio stream",
     [](const TSaveSpace& space) {
       std::FILE* stream = space.Output->OpenStream();
       const bool written = std::fwrite(Content.data(), 1, Content.size(), stream) == Content.size();
       const bool closed = std::fclose(stream) == 0;
       if (!written || !closed) throw Exception("the library's own words");
     }},
};

class CheckedWrites : public ::testing::Test {
protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("checked_writes." + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directory(Folder);
    std::ofstream(Folder / "kept.svg") << "the user's old file";
  }
  void TearDown() override { fs::remove_all(Folder); }

  fs::path Folder;
};

TEST_F(CheckedWrites, AFileCutAnywhereFailsAndKeepsTheOldFile) {
  for (const TWriter& writer : Writers)
    // At the start, inside a page, at a page's end, one byte short of the end.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{1}, rlim_t{4096}, rlim_t{12288}, rlim_t{19999}}) {
      SCOPED_TRACE(std::string(writer.Name) + ", the disk full after " + std::to_string(limit) + " bytes");
      std::string message;
      {
        const torotare::testing::TFileSizeLimit full(limit);
        try {
          SaveFile((Folder / "kept.svg").string(), writer.Produce);
        } catch (const ESaveError& e) {
          message = e.what();
        }
      }
      EXPECT_NE(message.find("could not be saved: it would be larger than the limit"), std::string::npos) << message;
      EXPECT_EQ(ReadBytes(Folder / "kept.svg"), "the user's old file");
      EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
    }
}

TEST_F(CheckedWrites, AFileThatFitsIsWrittenWhole) {
  for (const TWriter& writer : Writers) {
    SCOPED_TRACE(writer.Name);
    {
      const torotare::testing::TFileSizeLimit full(Content.size());
      SaveFile((Folder / "kept.svg").string(), writer.Produce);
    }
    EXPECT_EQ(ReadBytes(Folder / "kept.svg"), Content);
  }
}

// A link whose file does not exist yet is written through, as spreadsheet
// programs do: the link stays, and the file it names is made.
TEST_F(CheckedWrites, ADanglingLinkIsWrittenThrough) {
  fs::create_directory(Folder / "real");
  fs::create_symlink("real/book.xlsx", Folder / "link.xlsx");
  SaveFile((Folder / "link.xlsx").string(), Writers[0].Produce);
  EXPECT_TRUE(fs::is_symlink(Folder / "link.xlsx"));
  EXPECT_EQ(ReadBytes(Folder / "real" / "book.xlsx"), Content);
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder / "real"), fs::directory_iterator()), 1);
}

} // namespace
} // namespace torotare::save
