#include "app/KeptGame.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "records/RecordText.h"

namespace talvo::ui {

namespace {

std::string& folderOverride() {
  static std::string folder;
  return folder;
}

constexpr char kSlotStem[] = "unfinished-game";
// More running games than this at once keep nothing more; each is told.
constexpr int kMostSlots = 64;
// A keep's temporary file, renamed over the slot's file when written whole.
constexpr char kTemporaryPrefix[] = ".unfinished-game-";

std::string slotName(int slot) {
  return std::string(kSlotStem) + (slot == 1 ? "" : "-" + std::to_string(slot)) + ".txt";
}

// The slot a file name is, 0 when it is none: "unfinished-game.txt" is 1, "-N.txt" is N.
int slotOf(std::string_view name) {
  if (!name.starts_with(kSlotStem) || !name.ends_with(".txt")) return 0;
  name.remove_prefix(sizeof kSlotStem - 1);
  name.remove_suffix(4);
  if (name.empty()) return 1;
  if (name.size() < 2 || name.front() != '-' || name[1] == '0') return 0;
  int slot = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9' || slot > kMostSlots) return 0;
    slot = slot * 10 + (c - '0');
  }
  return slot >= 2 && slot <= kMostSlots ? slot : 0;
}

std::string pathIn(const std::string& folder, const std::string& name) { return folder + "/" + name; }

QString systemWord(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The lock a running game holds on its slot; a lock left by a process that has ended is
// taken over (QLockFile checks the process), one of a live process never is.
std::unique_ptr<QLockFile> lockSlot(const std::string& folder, int slot) {
  auto lock = std::make_unique<QLockFile>(QString::fromStdString(pathIn(folder, slotName(slot) + ".lock")));
  lock->setStaleLockTime(0);  // a game may run for days: only a dead holder makes a lock stale
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

// `text` into a temporary file of the folder, then renamed over `target`: a rename replaces a
// link or file in that place itself and never writes through it.
int replaceWhole(const std::string& folder, const std::string& target, const std::string& text) {
  std::string temporary = pathIn(folder, kTemporaryPrefix) + "XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  bool ok = talvo::records::writeWhole(fd, text) && ::fsync(fd) == 0;
  int error = ok ? 0 : (errno ? errno : EIO);
  ::close(fd);
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) ::unlink(temporary.c_str());
  return error;
}

}  // namespace

void setKeptGameFolder(const std::string& f) { folderOverride() = f; }

std::string keptGameFolder() {
  if (!folderOverride().empty()) return folderOverride();
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

GameKeeper::GameKeeper() : folder_(keptGameFolder()) {}

GameKeeper::~GameKeeper() = default;

std::string GameKeeper::ownFile() const { return slot_ ? pathIn(folder_, slotName(slot_)) : std::string(); }

std::vector<WaitingGame> GameKeeper::waiting() const {
  std::vector<WaitingGame> games;
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return games;
  while (const dirent* entry = ::readdir(dir)) {
    const int slot = slotOf(entry->d_name);
    if (slot == 0 || slot == slot_) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      continue;
    // A game still running holds its slot's lock.
    if (!lockSlot(folder_, slot)) continue;
    games.push_back({pathIn(folder_, entry->d_name),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000});
  }
  ::closedir(dir);
  std::sort(games.begin(), games.end(), [](const WaitingGame& a, const WaitingGame& b) {
    return a.modifiedMs != b.modifiedMs ? a.modifiedMs > b.modifiedMs : a.file < b.file;
  });
  return games;
}

KeptText GameKeeper::read(const std::string& file) {
  KeptText kept;
  // Not blocking on a FIFO, not following a link (to /dev/zero, say).
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    kept.problem = systemWord(errno);
    return kept;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    kept.problem = systemWord(errno);
  } else if (!S_ISREG(st.st_mode)) {
    kept.problem = QStringLiteral("not a regular file");
  } else if (st.st_size > kMostKeptBytes) {
    kept.problem = systemWord(EFBIG);
  } else {
    std::string text;
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        kept.problem = systemWord(errno);
        break;
      }
      if (n == 0) {
        kept.text = std::move(text);
        break;
      }
      text.append(buffer, static_cast<std::size_t>(n));
      if (static_cast<std::int64_t>(text.size()) > kMostKeptBytes) {  // grew while read
        kept.problem = systemWord(EFBIG);
        break;
      }
    }
  }
  ::close(fd);
  return kept;
}

bool GameKeeper::takeOver(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  const int slot = slotOf(slash == std::string::npos ? file : file.substr(slash + 1));
  if (slot == 0) return false;
  if (slot == slot_) return true;
  std::unique_ptr<QLockFile> lock = lockSlot(folder_, slot);
  if (!lock) return false;
  lock_ = std::move(lock);
  slot_ = slot;
  return true;
}

QString GameKeeper::keep(const std::optional<std::string>& text) {
  if (!text) {
    if (slot_ && ::unlink(ownFile().c_str()) != 0 && errno != ENOENT) return systemWord(errno);
    return {};
  }
  if (!QDir().mkpath(QString::fromStdString(folder_)))
    return QStringLiteral("cannot make the folder %1").arg(QString::fromStdString(folder_));
  if (!slot_) {
    // The first place with no file in it whose lock is free: a file there is another
    // game's, whether its run ended or not, and is never written over.
    for (int slot = 1; slot <= kMostSlots && !slot_; ++slot) {
      struct stat st {};
      const std::string path = pathIn(folder_, slotName(slot));
      if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) continue;
      if (std::unique_ptr<QLockFile> lock = lockSlot(folder_, slot)) {
        if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) continue;  // kept there meanwhile
        lock_ = std::move(lock);
        slot_ = slot;
      }
    }
    if (!slot_) return QStringLiteral("%1 unfinished games are kept already").arg(kMostSlots);
    // Temporaries of keeps killed half-way (a keep renames or removes its own at once).
    talvo::records::removeStaleTemporaries(folder_, kTemporaryPrefix);
  }
  if (const int error = replaceWhole(folder_, ownFile(), *text)) return systemWord(error);
  return {};
}

void GameKeeper::letGo() {
  lock_.reset();
  slot_ = 0;
}

std::string GameKeeper::setAside(const std::string& file) {
  const std::string stamp =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
  for (int n = 1; n < 100; ++n) {
    const std::string aside = pathIn(
        folder_, std::string(kSlotStem) + ".bad-" + stamp + (n == 1 ? "" : "-" + std::to_string(n)) + ".txt");
    // Never over another file; a file system without the no-replace rename takes a link.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EINVAL || errno == ENOSYS) {
      if (::link(file.c_str(), aside.c_str()) == 0) {
        ::unlink(file.c_str());
        return aside;
      }
    }
    if (errno != EEXIST) break;
  }
  return {};
}

}  // namespace talvo::ui
