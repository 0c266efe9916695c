/*
 * Stores pair tables as one block of bytes and takes them back only for a board with the same
 * fingerprint. The block holds the magic, version, fingerprint and table count, then key, size and
 * bytes of each table, and last a hash of all that precedes it. Writer and Reader must go through
 * these fields in the same order and widths, since nothing in the block names them.
 */
#include "solver/TableFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "solver/LowerBound.h"

namespace talvo::solver {

namespace {

constexpr char MAGIC[8] = {'T', 'A', 'L', 'V', 'O', 'P', 'T', 'B'};

// FNV-1a, 64 bits: enough to tell a damaged file, nothing secret to keep.
struct Hash {
  std::uint64_t value = 0xcbf29ce484222325ULL;
  // Goes on from the current value, so splitting the data over several calls changes nothing but
  // their order does.
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t k = 0; k < size; ++k) value = (value ^ bytes[k]) * 0x100000001b3ULL;
  }
  template <class T>
  void add(const T& v) {
    // The object's raw bytes are hashed, so changing a field's width changes the result even when
    // its number stays the same.
    add(&v, sizeof v);
  }
};

struct Writer {
  std::string bytes;
  template <class T>
  void put(const T& v) {
    bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
};

struct Reader {
  const std::string& bytes;
  std::size_t at = 0;
  template <class T>
  bool get(T& v) {
    // Compares with what is left, and on failure leaves both v and the place in the bytes as they
    // were.
    if (bytes.size() - at < sizeof v) return false;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    at += sizeof v;
    return true;
  }
};

}  // namespace

std::uint64_t boardFingerprint(const SolverBoard& board) {
  Hash h;
  h.add(board.walls());
  for (int piece = 0; piece < PIECES; ++piece) {
    // The count marks where a piece's list ends: without it, lists of 2 and 3 placements could
    // hash like the same five split 3 and 2.
    h.add(board.placements(piece).size());
    for (const Placement& q : board.placements(piece)) {
      h.add(q.type);
      h.add(q.row);
      h.add(q.col);
      h.add(q.cells.lo);
      h.add(q.cells.hi);
      h.add(q.next);
    }
  }
  return h.value;
}

std::string tableFileName(const std::string& folder, const SolverBoard& board) {
  // Sixteen hex digits and the closing zero.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(boardFingerprint(board)));
  return folder + "/pair-tables-" + hex + ".bin";
}

bool writeTableFile(const std::string& path, const SolverBoard& board, const StoredTables& tables) {
  Writer w;
  w.bytes.append(MAGIC, sizeof MAGIC);
  w.put(TABLE_FILE_VERSION);
  w.put(boardFingerprint(board));
  w.put(static_cast<std::uint32_t>(tables.size()));
  for (const auto& [key, table] : tables) {
    w.put(key);
    w.put(static_cast<std::uint32_t>(table->size()));
    w.bytes.append(reinterpret_cast<const char*>(table->data()), table->size());
  }
  // Taken before the sum is appended, so it covers everything but itself; the reader leaves out
  // the same last 8 bytes.
  Hash h;
  h.add(w.bytes.data(), w.bytes.size());
  w.put(h.value);
  std::error_code ignored;
  // A failure here needs no check of its own: without the folder the temporary file cannot be
  // opened, and the flush below reports that.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  const std::string temporary = path + ".new";
  {
    // The inner scope closes the stream before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(w.bytes.data(), static_cast<std::streamsize>(w.bytes.size()));
    // A stream that failed to open or write stays failed, so this one test covers those steps too.
    if (!out.flush()) {
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ignored);
  if (ignored) std::filesystem::remove(temporary, ignored);
  return !ignored;
}

TableFileRead readTableFile(const std::string& path, const SolverBoard& board, StoredTables& tables) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return TableFileRead::Missing;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Reader r{bytes};
  char magic[sizeof MAGIC];
  std::uint32_t version = 0, count = 0;
  std::uint64_t fingerprint = 0;
  if (bytes.size() < sizeof magic || !r.get(magic) || std::memcmp(magic, MAGIC, sizeof MAGIC) != 0)
    return TableFileRead::Damaged;
  // A file of the first version also starts with its version: it is Stale, never misread.
  if (!r.get(version)) return TableFileRead::Damaged;
  // Decided before the checksum, because another version may lay out the rest differently.
  if (version != TABLE_FILE_VERSION) return TableFileRead::Stale;
  if (!r.get(fingerprint)) return TableFileRead::Damaged;
  if (fingerprint != boardFingerprint(board)) return TableFileRead::Stale;
  // The checksum first: nothing of a damaged file is looked at further.
  if (bytes.size() < r.at + sizeof(std::uint64_t)) return TableFileRead::Damaged;
  Hash h;
  h.add(bytes.data(), bytes.size() - sizeof(std::uint64_t));
  std::uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
  if (sum != h.value) return TableFileRead::Damaged;
  if (!r.get(count)) return TableFileRead::Damaged;
  // Filled apart from the caller's tables, which stay untouched if a later entry proves damaged.
  StoredTables read;
  const std::size_t end = bytes.size() - sizeof sum;
  for (std::uint32_t n = 0; n < count; ++n) {
    std::uint32_t key = 0, size = 0;
    if (!r.get(key) || !r.get(size) || end - r.at < size) return TableFileRead::Damaged;
    // The key packs three numbers: 0x020503 is pair 2, placement 5 of its first piece and
    // placement 3 of its second.
    const std::uint32_t pair = key >> 16, toI = key >> 8 & 0xff, toJ = key & 0xff;
    // Must come before pair is used as an index into pairPieces.
    if (pair >= static_cast<std::uint32_t>(PAIRS)) return TableFileRead::Damaged;
    const auto& placesI = board.placements(pairPieces[pair][0]);
    const auto& placesJ = board.placements(pairPieces[pair][1]);
    // A table has one byte for each combination of the two pieces' placements: with 40 and 30 of
    // them, 1200 bytes.
    if (toI >= placesI.size() || toJ >= placesJ.size() || size != placesI.size() * placesJ.size())
      return TableFileRead::Damaged;
    // Each table gets its own copy, since bytes ends with this call.
    read.emplace_back(key, std::make_shared<const std::vector<std::uint8_t>>(bytes.begin() + r.at,
                                                                             bytes.begin() + r.at + size));
    r.at += size;
  }
  // The tables must end just where the checksum begins; leftover bytes count as damage even when
  // the sum matches.
  if (r.at != end) return TableFileRead::Damaged;
  tables = std::move(read);
  return TableFileRead::Read;
}

}  // namespace talvo::solver
