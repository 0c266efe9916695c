// Forms, the application object and the timer.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/SysUtils.h"

class TMainMenu;
class QStatusBar;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

enum TBorderStyle { bsSizeable, bsDialog };
enum TPosition { poDesigned, poScreenCenter };

// Modal results: what ShowModal returns. Closing a modal form by Close() or its close box
// gives mrCancel unless a ModalResult was already set.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class TForm : public TComponent {
 public:
  explicit TForm(std::string name);
  ~TForm() override;

  TNotifyEvent OnCreate;
  TCloseEvent OnClose;

  // A dialog, once on the screen, is at least as wide as its title needs (TitleWidth,
  // frame included).
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  int TitleWidth() const;
  void SetFont(const std::string& family, int pixelHeight);  // for every control made after
  // Place and outer size, as designed: once the window system reports the window's frame,
  // the client area is what the frame leaves of that size.
  void SetBounds(int left, int top, int width, int height);
  void SetClientWidth(int w);   // the area below the menu bar
  void SetClientHeight(int h);
  int ClientWidth() const;
  int ClientHeight() const;
  const std::vector<TControl*>& Controls() const;  // in the order they were made
  void SetBorderStyle(TBorderStyle style);
  void SetPosition(TPosition position);
  void SetMenu(TMainMenu* menu);
  void SetIcon(const TBitmap& icon);

  void Show();
  void Hide();
  bool Visible() const;
  // Shows the form modally, through Qt's own modality, and runs a nested event loop until
  // it closes (Close, a button with a ModalResult, the close box, Escape on a dialog);
  // timers keep firing. Closing hides the form; its state is kept.
  int ShowModal();
  bool Modal() const;
  int ModalResult = 0;
  // Runs OnClose; caHide hides, caFree on the main form ends the application.
  void Close();

  // The window: a QMainWindow for the main form (the first one CreateForm makes), a QDialog,
  // transient for the main form's window, for every other form.
  QWidget* Widget() const;
  QWidget* ClientWidget() const;  // parent of the controls
  bool IsMainWindow() const;
  // The main window's status bar below the client area, made on first use and hidden until
  // shown; while it is shown the window is that much taller, so the client area keeps its
  // size. Null for the other forms.
  QStatusBar* StatusBar();

  // Tests: runs once inside the next ShowModal of any form, after it is shown, from the
  // nested event loop (through the guard). The action typically clicks a button of the form
  // or closes it; the form stays open until something closes it.
  static void QueueModalAction(std::function<void(TForm&)> action);
  static int PendingModalActions();
  static void ClearModalActions();
  // Tests: as the user's click on the close box (the same path as the real one).
  void ClickCloseBox();

 private:
  friend class TControl;
  friend class TApplication;
  template <class>
  friend class FormWindow;
  void AddControl(TControl* control);
  void RemoveControl(TControl* control);
  void ResizeClient(int width, int height);
  void FitFrame();  // a designed outer size: the client area is what the frame leaves
  void FitControls();  // what a hidden window's controls left to do for their texts
  int TitledWidth() const;  // the least width of a dialog on the screen, for its title
  int ExtraHeight(int width) const;  // menu bar and status bar
  void PlaceForShowing();
  void EndModal();
  // After every handler: a modal form whose ModalResult became non-zero closes.
  static void CloseFormsWithModalResult();
  static void EndAllModalLoops();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class TTimer : public TComponent {
 public:
  explicit TTimer(std::string name);
  ~TTimer() override;
  void SetEnabled(bool on);
  bool Enabled() const;
  void SetInterval(int ms);  // a new interval counts from the next tick
  int Interval() const;
  TNotifyEvent OnTimer;
  void Tick();  // one tick now, through the exception guard (for tests)

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class TApplication {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication();
  void Initialize();
  void SetTitle(const std::string& title);
  std::string Title() const;

  // Constructs the form, runs its OnCreate through the guard; the first one becomes the
  // main form. The application owns it.
  template <class F, class... Args>
  void CreateForm(F*& ref, Args&&... args) {
    PrepareForm();
    ref = new F(std::forward<Args>(args)...);
    Adopt(ref);
  }
  TForm* MainForm() const;
  std::vector<TForm*> Forms() const;  // every form CreateForm made, in that order
  // Shows the main form and runs the event loop until it closes.
  void Run();
  bool Terminated() const;
  void Terminate();
  void ProcessMessages();

  // Shows the message of an exception in a message box (modal).
  void ShowException(const Exception& e);
  // A notice for the player in a modal message box (recorded like an exception's message).
  void ShowMessage(const std::string& text);
  // Every event handler runs through this: an exception that escapes is shown, and the
  // program goes on.
  void Guard(const std::function<void()>& handler);

  // Runs the action once from the event loop, through the guard (also from Run's loop).
  void Post(std::function<void()> action);

  // Tests: message boxes are recorded, and shown unless auto-dismiss is on.
  const std::vector<std::string>& ShownMessages() const;
  void ClearShownMessages();
  void SetAutoDismissMessages(bool on);
  bool AutoDismissMessages() const;
  // Tests: runs once inside the next message box that is really shown, after it is shown;
  // the box (a QMessageBox) is dismissed when the action returns, if it is still open.
  void QueueMessageBoxAction(std::function<void(QWidget& box)> action);
  int PendingMessageBoxActions() const;

 private:
  void PrepareForm();  // the next form made is the main form when there is none yet
  void Adopt(TForm* form);
  void ShowBox(const std::string& text, bool critical);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

extern TApplication* Application;
