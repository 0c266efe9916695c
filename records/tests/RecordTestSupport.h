// Shared helpers of the record tests: scratch files, byte access, a view that logs.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "model/MoveView.h"
#include "model/PuzzleState.h"
#include "records/RecordText.h"

namespace recordtest {

// What an error of records/ carries, as the game's messages show it: the code, the subject
// through shownSubject, the number. The words around them are the shell's (its own tests).
struct Raised {
  talvo::records::RecordErrorCode code;
  std::string shown;
  long long number = 0;
  bool operator==(const Raised&) const = default;
};

inline Raised raised(const talvo::records::RecordError& e) {
  return {e.code(), e.shownSubject(), e.number()};
}

inline void PrintTo(const Raised& r, std::ostream* os) {
  *os << talvo::records::codeName(r.code) << "(\"" << r.shown << "\", " << r.number << ")";
}

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(RECORDS_TEST_DATA) / name;
}

// A fresh folder per test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two builds running the same test apart.
    std::string name =
        "talvo-records-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The record line the program writes for these 606 numbers, with its line ends.
inline std::string savedBytes(const std::vector<int>& entries) {
  std::string out;
  for (int v : entries) out += std::to_string(v) + " ";
  return out + "\n\r\n";
}

struct Stamp {
  enum Kind { Erase, Draw } kind;
  int type, row, col;
  bool operator==(const Stamp&) const = default;
};

inline void PrintTo(const Stamp& s, std::ostream* os) {
  *os << (s.kind == Stamp::Erase ? "erase " : "draw ") << s.type << " at (" << s.row << ", " << s.col << ")";
}

// Logs what the renderer stamps (types 1..36 only).
class StampLog final : public talvo::model::MoveView {
 public:
  explicit StampLog(talvo::model::PuzzleState&) {}
  void showMove(const talvo::model::MoveChange& change) override {
    if (change.erases) {
      const talvo::model::PieceAt& e = change.erased;
      EXPECT_TRUE(talvo::model::isTypeIndex(e.type));
      if (e.type >= 1 && e.type <= 36) {
        EXPECT_TRUE(talvo::model::isGridOrigin(e.row, e.col));
        stamps.push_back({Stamp::Erase, e.type, e.row, e.col});
      }
    }
    const talvo::model::PieceAt& d = change.drawn;
    EXPECT_TRUE(talvo::model::isGridOrigin(d.row, d.col));
    if (d.type >= 1 && d.type <= 36) stamps.push_back({Stamp::Draw, d.type, d.row, d.col});
  }
  void showMoveCount(int moveCount) override { shownCount = moveCount; }

  std::vector<Stamp> stamps;
  int shownCount = -1;
};

}  // namespace recordtest
