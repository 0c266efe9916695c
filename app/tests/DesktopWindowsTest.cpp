// The windows as a desktop and a screen reader see them: the main window is a frame (a
// QMainWindow), the four small windows are dialogs, each transient for the main window and
// modal while it is up, none offering minimise or maximise. (The real-window test checks
// the same on an X server under a window manager for the windows a user can bring up
// without solving the puzzle.)
#include <QAccessible>
#include <QGuiApplication>
#include <QMainWindow>
#include <QWindow>
#include <map>
#include <string>

#include "AppFixture.h"

namespace {

class DesktopWindowsTest : public AppFixture {
 protected:
  struct Seen {
    QAccessible::Role role{};
    QWindow* transientParent = nullptr;
    Qt::WindowModality modality{};
    Qt::WindowFlags flags;
    bool modalWindow = false;
    bool fixedSize = false;
  };
  // Records each window shown modally from now on, then closes it.
  void recordModalWindows() {
    setModalHandler([this](QDialog& f) {
      QWidget* w = &f;
      seen[name(&f)] = {QAccessible::queryAccessibleInterface(w)->role(),
                        w->windowHandle()->transientParent(),
                        w->windowHandle()->modality(),
                        w->windowFlags(),
                        QGuiApplication::modalWindow() == w->windowHandle(),
                        w->minimumSize() == w->maximumSize()};
      f.close();
    });
  }
  void expectModalDialog(const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(seen.count(name), 1u);
    const Seen& s = seen[name];
    EXPECT_EQ(s.role, QAccessible::Dialog);
    EXPECT_EQ(s.transientParent, mainWindow().windowHandle());
    EXPECT_EQ(s.modality, Qt::ApplicationModal);
    EXPECT_TRUE(s.modalWindow);
    EXPECT_FALSE(s.flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(s.flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(s.fixedSize) << "a window manager would offer to maximise or resize it";
  }
  std::map<std::string, Seen> seen;
};

TEST_F(DesktopWindowsTest, TheMainWindowIsAFrame) {
  ASSERT_NE(qobject_cast<QMainWindow*>(&mainWindow()), nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&mainWindow())->role(), QAccessible::Window);
  EXPECT_EQ(qobject_cast<QMainWindow*>(&mainWindow())->centralWidget(), mainWindow().client());
}

// As the game brings them up: the interval window, the About box, the record-files window
// (for a solved board); and the puzzle choice, which the game never shows.
TEST_F(DesktopWindowsTest, TheSmallWindowsAreModalDialogsOverTheMainWindow) {
  recordModalWindows();
  click(mainWindow().widgets().intervalButton);
  click(mainWindow().widgets().aboutItem);
  fillGoalArea();
  click(mainWindow().widgets().resetButton);
  puzzleChoice().exec();
  EXPECT_EQ(modalLog(), (std::vector<std::string>{"Form4", "AboutBox", "Form3", "Form2"}));
  for (const char* name : {"Form2", "Form3", "Form4", "AboutBox"}) expectModalDialog(name);
  EXPECT_EQ(QGuiApplication::modalWindow(), nullptr) << "none is left modal";
}

}  // namespace
