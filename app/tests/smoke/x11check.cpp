// Checks for the real-window tests, without a scripting language:
//   x11check expect SHOT.xwd X Y RRGGBB [X Y RRGGBB ...]   exit 0 when every pixel matches
//   x11check locate SHOT.xwd WX WY WW WH                   prints "X Y", the board image's top left
//   x11check extent SHOT.xwd WX WY WW WH                   prints "X Y W H", the drawn board's box
//   x11check runs SHOT.xwd X1 X2 Y                         prints the row's runs, "RRGGBB N" a line
//   x11check close WINDOW                                  asks a window to close (as its close box)
//   x11check maximise WINDOW                               asks the window manager to maximise it
//   x11check window WINDOW                                 prints what the window tells the window
//                                                          manager, one "key value..." a line
//   x11check stacking                                      the managed windows, bottom to top
//   x11check manager                                       the window manager's name, once it runs
// SHOT.xwd is a screenshot written by xwd -root.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

class Screenshot {
 public:
  bool load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data_.size() < 100) return false;
    const std::uint32_t headerSize = be(0);
    if (be(4) != 7 || be(8) != 2 /* ZPixmap */) return false;
    width_ = static_cast<int>(be(16));
    height_ = static_cast<int>(be(20));
    lsbFirst_ = be(28) == 0;
    bitsPerPixel_ = static_cast<int>(be(44));
    bytesPerLine_ = static_cast<int>(be(48));
    masks_[0] = be(56);
    masks_[1] = be(60);
    masks_[2] = be(64);
    const std::uint32_t colours = be(76);
    pixels_ = headerSize + colours * 12;
    if (bitsPerPixel_ != 32 && bitsPerPixel_ != 24) return false;
    return pixels_ + static_cast<std::size_t>(height_) * bytesPerLine_ <= data_.size();
  }
  int width() const { return width_; }
  int height() const { return height_; }
  // 0xRRGGBB, or -1 outside the picture.
  long pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    const std::size_t at = pixels_ + static_cast<std::size_t>(y) * bytesPerLine_ +
                           static_cast<std::size_t>(x) * (bitsPerPixel_ / 8);
    std::uint32_t v = 0;
    const int bytes = bitsPerPixel_ / 8;
    for (int i = 0; i < bytes; ++i) {
      const std::uint32_t b = static_cast<unsigned char>(data_[at + i]);
      v |= lsbFirst_ ? b << (8 * i) : b << (8 * (bytes - 1 - i));
    }
    long rgb = 0;
    for (std::uint32_t m : masks_) rgb = (rgb << 8) | channel(v, m);
    return rgb;
  }

 private:
  std::uint32_t be(std::size_t at) const {
    const auto b = [&](std::size_t i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(data_[at + i]));
    };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
  }
  static std::uint32_t channel(std::uint32_t v, std::uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    const std::uint32_t max = mask >> shift;
    return ((v & mask) >> shift) * 255 / max;
  }
  std::vector<char> data_;
  int width_ = 0, height_ = 0, bitsPerPixel_ = 0, bytesPerLine_ = 0;
  bool lsbFirst_ = true;
  std::uint32_t masks_[3] = {};
  std::size_t pixels_ = 0;
};

int expect(const Screenshot& shot, int argc, char** argv) {
  int failures = 0;
  for (int i = 0; i + 2 < argc; i += 3) {
    const int x = std::atoi(argv[i]);
    const int y = std::atoi(argv[i + 1]);
    const long want = std::strtol(argv[i + 2], nullptr, 16);
    const long got = shot.pixel(x, y);
    if (got != want) {
      std::fprintf(stderr, "pixel (%d, %d): %06lX, expected %06lX\n", x, y, got, want);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

// the board image stands 100 pixels right of the client area's left edge, below the menu bar.
// Its board's top band is dark green; the first such row in the board image's column 110 is
// the board image's top row.
int locate(const Screenshot& shot, int wx, int wy, int ww, int wh) {
  const int x = wx + 100 + 110;
  if (x >= wx + ww) {
    std::fprintf(stderr, "window too narrow for the board\n");
    return 1;
  }
  for (int y = wy; y < wy + wh && y < shot.height(); ++y) {
    if (shot.pixel(x, y) == 0x008000 && shot.pixel(x, y + 10) == 0x008000) {
      std::printf("%d %d\n", wx + 100, y);
      return 0;
    }
  }
  std::fprintf(stderr, "board not found in the window at (%d, %d) %dx%d\n", wx, wy, ww, wh);
  return 1;
}

// The box of the board's frame (its dark and light green bands) inside the window: the
// drawn board, at whatever size it is shown.
int extent(const Screenshot& shot, int wx, int wy, int ww, int wh) {
  int left = wx + ww, top = wy + wh, right = -1, bottom = -1;
  for (int y = std::max(wy, 0); y < wy + wh && y < shot.height(); ++y)
    for (int x = std::max(wx, 0); x < wx + ww && x < shot.width(); ++x) {
      const std::uint32_t p = shot.pixel(x, y);
      if (p != 0x008000 && p != 0x00FF00) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  if (right < 0) {
    std::fprintf(stderr, "no board frame in the window at (%d, %d) %dx%d\n", wx, wy, ww, wh);
    return 1;
  }
  std::printf("%d %d %d %d\n", left, top, right - left + 1, bottom - top + 1);
  return 0;
}

int runs(const Screenshot& shot, int x1, int x2, int y) {
  if (y < 0 || y >= shot.height() || x1 < 0 || x2 > shot.width() || x1 >= x2) return 1;
  std::uint32_t colour = shot.pixel(x1, y);
  int length = 0;
  for (int x = x1; x < x2; ++x) {
    if (shot.pixel(x, y) != colour) {
      std::printf("%06X %d\n", static_cast<unsigned>(colour), length);
      colour = shot.pixel(x, y);
      length = 0;
    }
    ++length;
  }
  std::printf("%06X %d\n", static_cast<unsigned>(colour), length);
  return 0;
}

// A client message about `window` of `type`, its data items numbers ("1") or atoms named;
// sent to the window itself, or for the window manager to the root window.
int sendClientMessage(unsigned long window, const char* type, const std::vector<std::string>& items,
                      bool toManager) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cannot open display\n");
    return 1;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, type, False);
  event.xclient.format = 32;
  for (std::size_t i = 0; i < items.size() && i < 5; ++i) {
    const std::string& item = items[i];
    event.xclient.data.l[i] = std::isdigit(static_cast<unsigned char>(item[0]))
                                  ? std::atol(item.c_str())
                                  : static_cast<long>(XInternAtom(display, item.c_str(), False));
  }
  const Status sent = toManager ? XSendEvent(display, DefaultRootWindow(display), False,
                                             SubstructureRedirectMask | SubstructureNotifyMask, &event)
                                : XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return sent ? 0 : 1;
}

// What a window manager's maximise button asks for: _NET_WM_STATE add (1) both maximised
// states, from a normal application (the last 1).
int maximise(unsigned long window) {
  return sendClientMessage(window, "_NET_WM_STATE",
                           {"1", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "1"}, true);
}

// What a window manager does when the close box is clicked: WM_DELETE_WINDOW at CurrentTime (0).
int closeWindow(unsigned long window) {
  return sendClientMessage(window, "WM_PROTOCOLS", {"WM_DELETE_WINDOW", "0"}, false);
}

// A property of 32-bit items (windows, atoms, cardinals); empty when the window has none.
std::vector<unsigned long> property32(Display* d, Window w, const char* name, Atom type) {
  std::vector<unsigned long> items;
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1024, False, type, &actualType, &format,
                         &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

std::string atomName(Display* d, unsigned long atom) {
  char* name = XGetAtomName(d, static_cast<Atom>(atom));
  std::string s = name ? name : "?";
  if (name) XFree(name);
  return s;
}

// transient-for WINDOW, type ATOM..., state ATOM..., allowed ATOM... (the actions the window
// manager offers on it), motif FLAGS FUNCTIONS DECORATIONS,
// frame LEFT RIGHT TOP BOTTOM, geometry X Y WIDTH HEIGHT (the client, in root coordinates),
// name TITLE.
int describeWindow(unsigned long window) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "cannot open display\n");
    return 1;
  }
  const Window w = window;
  Window transient = None;
  if (XGetTransientForHint(d, w, &transient)) std::printf("transient-for 0x%lx\n", transient);
  const std::pair<const char*, const char*> atomLists[] = {
      {"type", "_NET_WM_WINDOW_TYPE"}, {"state", "_NET_WM_STATE"}, {"allowed", "_NET_WM_ALLOWED_ACTIONS"}};
  for (const auto& [kind, property] : atomLists) {
    std::printf("%s", kind);
    for (unsigned long atom : property32(d, w, property, XA_ATOM))
      std::printf(" %s", atomName(d, atom).c_str());
    std::printf("\n");
  }
  const auto motif = property32(d, w, "_MOTIF_WM_HINTS", AnyPropertyType);
  if (motif.size() >= 3) std::printf("motif 0x%lx 0x%lx 0x%lx\n", motif[0], motif[1], motif[2]);
  const auto frame = property32(d, w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (frame.size() == 4) std::printf("frame %lu %lu %lu %lu\n", frame[0], frame[1], frame[2], frame[3]);
  XWindowAttributes attributes{};
  Window child = None;
  int x = 0, y = 0;
  if (XGetWindowAttributes(d, w, &attributes) &&
      XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child))
    std::printf("geometry %d %d %d %d\n", x, y, attributes.width, attributes.height);
  XTextProperty name{};
  if (XGetTextProperty(d, w, &name, XInternAtom(d, "_NET_WM_NAME", False)) && name.value) {
    std::printf("name %s\n", reinterpret_cast<const char*>(name.value));
    XFree(name.value);
  }
  XCloseDisplay(d);
  return 0;
}

int stacking() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  for (unsigned long w : property32(d, DefaultRootWindow(d), "_NET_CLIENT_LIST_STACKING", XA_WINDOW))
    std::printf("0x%lx\n", w);
  XCloseDisplay(d);
  return 0;
}

// The name the running window manager gives on its check window (EWMH).
int manager() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  const auto check = property32(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  int status = 1;
  XTextProperty name{};
  if (!check.empty() && XGetTextProperty(d, check[0], &name, XInternAtom(d, "_NET_WM_NAME", False)) &&
      name.value) {
    std::printf("%s\n", reinterpret_cast<const char*>(name.value));
    XFree(name.value);
    status = 0;
  }
  XCloseDisplay(d);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "close" && argc == 3) return closeWindow(std::strtoul(argv[2], nullptr, 0));
  if (command == "maximise" && argc == 3) return maximise(std::strtoul(argv[2], nullptr, 0));
  if (command == "window" && argc == 3) return describeWindow(std::strtoul(argv[2], nullptr, 0));
  if (command == "stacking" && argc == 2) return stacking();
  if (command == "manager" && argc == 2) return manager();
  if ((command == "expect" && argc >= 6) || ((command == "locate" || command == "extent") && argc == 7) ||
      (command == "runs" && argc == 6)) {
    Screenshot shot;
    if (!shot.load(argv[2])) {
      std::fprintf(stderr, "%s: not a 24/32-bit xwd screenshot\n", argv[2]);
      return 2;
    }
    if (command == "expect") return expect(shot, argc - 3, argv + 3);
    if (command == "runs") return runs(shot, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    if (command == "extent")
      return extent(shot, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    return locate(shot, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
  }
  std::fprintf(stderr,
               "usage: x11check expect SHOT X Y RRGGBB...\n"
               "       x11check locate SHOT WX WY WW WH\n"
               "       x11check extent SHOT WX WY WW WH\n"
               "       x11check runs SHOT X1 X2 Y\n"
               "       x11check close WINDOW\n"
               "       x11check maximise WINDOW\n"
               "       x11check window WINDOW\n"
               "       x11check stacking\n"
               "       x11check manager\n");
  return 2;
}
