// picgen FILE.cpp: writes the board's pictures Image2 ... Image111 and the program icon,
// painted from them, as a C++ source of packed runs (view/PictureResources.h).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/picgen/PictureArt.h"
#include "view/BoardImages.h"
#include "view/PictureResources.h"
#include "view/ProgramIconArt.h"

using namespace talvo::view;

namespace {

// Writes runs as one constexpr array, eight words to a line. The list must not be empty, since C++
// has no array of length zero; the comma after the last word is allowed.
void writeRuns(std::ofstream& out, const std::string& name, const std::vector<std::uint32_t>& runs) {
  out << "constexpr std::uint32_t " << name << "[] = {";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i % 8 == 0) out << "\n   ";
    char word[16];
    // One word takes 13 characters and the closing zero, 14 in all, so it fits the 16 of the
    // buffer.
    std::snprintf(word, sizeof word, " 0x%08Xu,", runs[i]);
    out << word;
  }
  out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picgen FILE.cpp\n");
    return 2;
  }
  // images keeps pointers into this array, so it must outlive the icon's rendering; static also
  // keeps it off the stack.
  static PixelImage pictures[LAST_PICTURE + 1];
  BoardImages images;
  for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) {
    pictures[n] = picgen::drawPicture(n);
    // This runs before the output is opened, so a number without a picture leaves an existing file
    // as it was.
    if (pictures[n].Empty()) {
      std::fprintf(stderr, "picgen: no picture Image%d\n", n);
      return 1;
    }
    images.picture[n] = &pictures[n];
  }
  const PixelImage icon = renderProgramIcon(images, PROGRAM_ICON_WIDTH, PROGRAM_ICON_HEIGHT);

  std::ofstream out(argv[1], std::ios::binary);
  out << "// Written by picgen (tools/picgen) at build time: the board's pictures and the\n"
         "// program icon as packed runs (PictureResources.h).\n"
         "#include \"view/PictureResources.h\"\n\nnamespace talvo::view {\nnamespace {\n\n";
  // The rows are gathered as text while the arrays go out, because the table may name an array
  // only after its definition.
  std::string table;
  for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) {
    const std::vector<std::uint32_t> runs = packPicture(pictures[n]);
    const std::string name = "kImage" + std::to_string(n);
    writeRuns(out, name, runs);
    table += "    {" + std::to_string(pictures[n].Width()) + ", " + std::to_string(pictures[n].Height()) +
             ", " + name + ", " + std::to_string(runs.size()) + "},  // Image" + std::to_string(n) + "\n";
  }
  const std::vector<std::uint32_t> iconRuns = packPicture(icon);
  writeRuns(out, "kIcon", iconRuns);
  // The two empty rows put Image2 at index 2, so builtInPicture can index by image number; their
  // count has to match FIRST_PICTURE.
  out << "\nconst PackedPicture kPictures[] = {\n    {}, {},  // no Image0, Image1 is the board\n"
      << table << "};\n\n}  // namespace\n\n"
      << "const PackedPicture& builtInPicture(int imageNumber) {\n"
         "  static const PackedPicture none;\n"
      << "  return imageNumber >= " << FIRST_PICTURE << " && imageNumber <= " << LAST_PICTURE
      << " ? kPictures[imageNumber] : none;\n}\n\n"
      << "const PackedPicture& builtInProgramIcon() {\n"
      << "  static const PackedPicture icon{" << icon.Width() << ", " << icon.Height() << ", kIcon, "
      << iconRuns.size() << "};\n  return icon;\n}\n\n}  // namespace talvo::view\n";
  // Closing flushes what is still buffered, so the test below catches a late write error as well
  // as a failed open.
  out.close();
  if (!out) {
    std::fprintf(stderr, "picgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
