#include "Forms.h"
#include "QtSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMargins>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>

#include "Language.h"
#include "Menus.h"

TApplication* Application = nullptr;

using platform_detail::Guarded;
using platform_detail::Q;

namespace {

// Innermost last.
std::vector<TForm*>& ModalStack() {
  static std::vector<TForm*> stack;
  return stack;
}

std::deque<std::function<void(TForm&)>>& ModalActions() {
  static std::deque<std::function<void(TForm&)>> actions;
  return actions;
}

// Set by CreateForm when the application has no main form yet; the next form made takes it.
bool nextFormIsMain = false;

// A dialog's frame: a title, the window menu and a close box; no minimise or maximise.
constexpr Qt::WindowFlags kDialogFrame = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace

class MainFormWindow;
class DialogFormWindow;

struct TForm::Impl {
  QWidget* window = nullptr;
  MainFormWindow* main = nullptr;      // the window when this is the main form
  DialogFormWindow* dialog = nullptr;  // the window otherwise
  QWidget* client = nullptr;
  QPointer<QMenuBar> bar;
  std::vector<TControl*> controls;
  std::string caption;
  TBorderStyle border = bsSizeable;
  TPosition position = poDesigned;
  int clientWidth = 0, clientHeight = 0;  // as last set
  // The outer size SetBounds gave, frame included; -1 on an axis whose client size was set.
  int outerWidth = -1, outerHeight = -1;
  QEventLoop* loop = nullptr;  // the main form's own loop while it is shown modally
  bool modal = false;          // ShowModal runs
  bool ending = false;         // the modal showing was told to end
  bool closing = false;        // OnClose is running
};

// The top-level window of a form, on one of Qt's window classes: the close box goes
// through the form's Close.
template <class Base>
class FormWindow : public Base {
 public:
  explicit FormWindow(TForm* form) : form_(form) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();  // Close hides the window itself, or refuses
    form_->Close();
  }
  void KeepClientSize() { form_->ResizeClient(form_->impl_->clientWidth, form_->impl_->clientHeight); }
  // The frame is known once the window system has the window, and may come late (when a
  // window manager has framed it): a designed outer size is kept frame included.
  bool event(QEvent* event) override {
    const bool done = Base::event(event);
    if (event->type() == QEvent::Show) form_->FitControls();
    if (event->type() == QEvent::Show || event->type() == QEvent::Move) form_->FitFrame();
    return done;
  }
  TForm* form_;
};

// The main form: its client area is the central widget, the menu bar above it and the
// status bar, when there is one, below.
class MainFormWindow : public FormWindow<QMainWindow> {
 public:
  using FormWindow::FormWindow;

 protected:
  // A status bar shown or hidden makes the window taller or shorter, not the client area.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == statusBar_ &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
      KeepClientSize();
    return false;
  }

 public:
  QStatusBar* statusBar_ = nullptr;
};

// Every other form. Escape and the close box end it alike, through the form's Close; Enter
// presses the default button (Qt's own).
class DialogFormWindow : public FormWindow<QDialog> {
 public:
  using FormWindow::FormWindow;
  void reject() override { form_->Close(); }
};


TForm::TForm(std::string name) : TComponent(std::move(name)), impl_(std::make_unique<Impl>()) {
  const bool isMain = nextFormIsMain;
  nextFormIsMain = false;
  impl_->client = new QWidget;
  if (isMain) {
    impl_->main = new MainFormWindow(this);
    impl_->main->setCentralWidget(impl_->client);
    impl_->window = impl_->main;
  } else {
    impl_->dialog = new DialogFormWindow(this);
    impl_->dialog->setWindowFlags(Qt::Dialog | kDialogFrame);
    auto* layout = new QVBoxLayout(impl_->dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(impl_->client, 0, Qt::AlignLeft | Qt::AlignTop);
    impl_->window = impl_->dialog;
  }
  impl_->caption = Name();
  impl_->window->setWindowTitle(Q(impl_->caption));
  ResizeClient(320, 240);
}

TForm::~TForm() {
  auto& stack = ModalStack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  if (impl_->loop) impl_->loop->exit(0);
  while (!impl_->controls.empty()) delete impl_->controls.back();  // unregisters itself
  if (impl_->bar) {  // its TMainMenu deletes it
    impl_->window->layout()->setMenuBar(nullptr);
    impl_->bar->setParent(nullptr);
  }
  delete impl_->window;
}

void TForm::AddControl(TControl* control) { impl_->controls.push_back(control); }
const std::vector<TControl*>& TForm::Controls() const { return impl_->controls; }

void TForm::FitControls() {
  for (TControl* c : impl_->controls) c->FitNow();
}

void TForm::RemoveControl(TControl* control) {
  auto& c = impl_->controls;
  c.erase(std::remove(c.begin(), c.end(), control), c.end());
}

void TForm::SetCaption(const std::string& caption) {
  impl_->caption = caption;
  impl_->window->setWindowTitle(Q(caption));
  FitFrame();
}

std::string TForm::Caption() const { return impl_->caption; }

void TForm::SetFont(const std::string& family, int pixelHeight) {
  QFont font(Q(family));
  font.setPixelSize(pixelHeight);
  impl_->window->setFont(font);
  ResizeClient(impl_->clientWidth, impl_->clientHeight);  // the menu bar's height follows the font
}

// What the window has above and below its client area.
int TForm::ExtraHeight(int width) const {
  int extra = 0;
  if (impl_->bar) {
    const int h = impl_->bar->heightForWidth(width);
    extra += h >= 0 ? h : impl_->bar->sizeHint().height();
  }
  if (impl_->main && impl_->main->statusBar_ && !impl_->main->statusBar_->isHidden())
    extra += impl_->main->statusBar_->sizeHint().height();
  return extra;
}

// The frame around the window as the window system reports it; none before it has the window.
static QMargins FrameOf(const QWidget* w) {
  return w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
}

// How wide a window must be for a window manager to show its whole title: the title in a
// bold face of the application's font (most draw titles bold), and beside it the window
// icon and three buttons (close, minimise, maximise: some managers show all three whatever
// the window asks), each about as wide as the bar is high, and a margin as wide again.
int TitleBarWidth(const std::string& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int side = metrics.height() + 8;
  return metrics.horizontalAdvance(Q(title)) + 5 * side;
}

int TForm::TitleWidth() const { return TitleBarWidth(impl_->caption); }

// Only a window that is or has been on the screen is measured for its title: the title's
// face is one the windows themselves never use, and loading it costs start-up time.
int TForm::TitledWidth() const {
  if (!impl_->dialog || !impl_->window->windowHandle()) return 0;
  const QMargins frame = FrameOf(impl_->window);
  return TitleWidth() - frame.left() - frame.right();
}

// The window takes the size that gives its client area width x height, and its layout
// places the menu bar, the client area and the status bar at once, also while hidden. A
// dialog is at least as wide as its title needs, its client area keeping its size in the
// window's top left corner; the main window's client area is all the window has below the
// menu bar (its own width is far more than its title needs).
void TForm::ResizeClient(int width, int height) {
  QWidget* w = impl_->window;
  width = std::max(width, 0);
  height = std::max(height, 0);
  impl_->clientWidth = width;
  impl_->clientHeight = height;
  const int windowWidth = std::max(width, TitledWidth());
  const QSize size(windowWidth, height + ExtraHeight(windowWidth));
  // Dialogs keep their size: a window manager then offers neither maximise nor a resize.
  const bool fixed = impl_->border == bsDialog || impl_->dialog;
  if (fixed) {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  if (impl_->dialog) {
    impl_->client->setFixedSize(width, height);
    w->layout()->invalidate();
    w->layout()->activate();  // the window's least size follows before it is resized
  }
  w->resize(size);
  if (fixed) w->setFixedSize(size);
  w->layout()->invalidate();
  w->layout()->activate();
}

void TForm::SetBounds(int left, int top, int width, int height) {
  impl_->window->move(left, top);  // a window's position is its frame's
  impl_->outerWidth = width;
  impl_->outerHeight = height;
  FitFrame();
}

// Also when the frame becomes known, which changes what the title needs of the window.
void TForm::FitFrame() {
  const QMargins frame = FrameOf(impl_->window);
  const int width = impl_->outerWidth >= 0 ? impl_->outerWidth - frame.left() - frame.right()
                                           : impl_->clientWidth;
  const int height = impl_->outerHeight >= 0 ? impl_->outerHeight - frame.top() - frame.bottom() -
                                                   ExtraHeight(std::max(width, 0))
                                             : impl_->clientHeight;
  if (width != impl_->clientWidth || height != impl_->clientHeight ||
      impl_->window->width() < TitledWidth())
    ResizeClient(width, height);
}

void TForm::SetClientWidth(int w) {
  impl_->outerWidth = -1;
  ResizeClient(w, impl_->clientHeight);
}

void TForm::SetClientHeight(int h) {
  impl_->outerHeight = -1;
  ResizeClient(impl_->clientWidth, h);
}

int TForm::ClientWidth() const { return impl_->client->width(); }
int TForm::ClientHeight() const { return impl_->client->height(); }

void TForm::SetBorderStyle(TBorderStyle style) {
  QWidget* w = impl_->window;
  const bool wasVisible = w->isVisible();
  impl_->border = style;
  const Qt::WindowFlags type = impl_->main ? Qt::Window : Qt::Dialog;
  w->setWindowFlags(style == bsDialog || impl_->dialog ? type | kDialogFrame : type);
  if (style == bsSizeable) {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  ResizeClient(impl_->clientWidth, impl_->clientHeight);
  if (wasVisible) w->show();  // changing the flags hides a window
}

void TForm::SetPosition(TPosition position) { impl_->position = position; }

void TForm::SetMenu(TMainMenu* menu) {
  QLayout* layout = impl_->window->layout();
  if (impl_->bar) {
    layout->setMenuBar(nullptr);
    impl_->bar->hide();
    impl_->bar->setParent(nullptr);
    impl_->bar = nullptr;
  }
  if (menu && menu->MenuBar()) {
    QMenuBar* bar = menu->MenuBar();
    bar->setNativeMenuBar(false);  // inside the window, so that the client area is below it
    bar->setParent(impl_->window);
    layout->setMenuBar(bar);
    bar->show();
    impl_->bar = bar;
  }
  ResizeClient(impl_->clientWidth, impl_->clientHeight);
}

void TForm::SetIcon(const TBitmap& icon) {
  if (icon.Empty()) return;
  const QImage image(reinterpret_cast<const uchar*>(icon.Bits()), icon.Width(), icon.Height(),
                     icon.Width() * 4, QImage::Format_RGB32);
  impl_->window->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}

QStatusBar* TForm::StatusBar() {
  MainFormWindow* main = impl_->main;
  if (!main) return nullptr;
  if (!main->statusBar_) {
    main->statusBar_ = new QStatusBar;
    main->statusBar_->hide();
    main->setStatusBar(main->statusBar_);
    main->statusBar_->installEventFilter(main);
  }
  return main->statusBar_;
}

bool TForm::IsMainWindow() const { return impl_->main != nullptr; }

// A dialog stands over the main window (transient for it); the About box is centred.
void TForm::PlaceForShowing() {
  QWidget* w = impl_->window;
  if (impl_->dialog && Application && Application->MainForm() && Application->MainForm() != this) {
    QWidget* mainWindow = Application->MainForm()->Widget();
    mainWindow->winId();  // the native windows, so that the one can stand for the other
    w->winId();
    w->windowHandle()->setTransientParent(mainWindow->windowHandle());
  }
  if (impl_->position == poScreenCenter) {
    if (QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
  }
}

void TForm::Show() {
  QWidget* w = impl_->window;
  PlaceForShowing();
  w->show();
  w->raise();
  w->activateWindow();
}

void TForm::Hide() {
  if (impl_->modal) {
    if (ModalResult == 0) ModalResult = mrCancel;
    EndModal();
  }
  impl_->window->hide();
}

bool TForm::Visible() const { return impl_->window->isVisible(); }

bool TForm::Modal() const { return impl_->modal; }

void TForm::EndModal() {
  if (!impl_->modal || impl_->ending) {
    impl_->window->hide();
    return;
  }
  impl_->ending = true;
  if (impl_->dialog)
    impl_->dialog->done(ModalResult);  // hides it and ends its exec
  else {
    impl_->window->hide();
    impl_->loop->exit(0);
  }
}

// A dialog runs QDialog::exec; the main form, shown modally only by tests, gets the same
// with its window made application modal and a loop of its own.
int TForm::ShowModal() {
  if (impl_->modal) return mrNone;  // already showing modally
  if (Application && Application->Terminated()) return mrCancel;
  ModalResult = mrNone;
  QWidget* w = impl_->window;
  w->hide();  // the modality of a window is set while it is hidden
  impl_->modal = true;
  impl_->ending = false;
  ModalStack().push_back(this);

  // A queued test action runs once the loop is running; it is dropped if the form closes first.
  QTimer actionTimer;
  if (!ModalActions().empty()) {
    auto action = std::move(ModalActions().front());
    ModalActions().pop_front();
    actionTimer.setSingleShot(true);
    QObject::connect(&actionTimer, &QTimer::timeout, &actionTimer,
                     [this, action = std::move(action)] { Guarded([&] { action(*this); }); });
    actionTimer.start(0);
  }
  if (impl_->dialog) {
    PlaceForShowing();
    impl_->dialog->exec();
  } else {
    w->setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    impl_->loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    impl_->loop = nullptr;
    w->hide();
    w->setWindowModality(Qt::NonModal);
  }

  auto& stack = ModalStack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  impl_->modal = false;
  impl_->ending = false;
  return ModalResult;
}

// caHide hides; the main form ends the application with any action but caNone; a modal form
// ends its ShowModal. caFree on another form hides it too: the application owns it.
void TForm::Close() {
  if (impl_->closing) return;
  const bool modal = impl_->modal;
  if (modal && impl_->ending) return;
  if (modal && ModalResult == mrNone) ModalResult = mrCancel;
  TCloseAction action = caHide;
  if (OnClose) {
    impl_->closing = true;
    bool completed = false;
    Guarded([&] {
      OnClose(this, action);
      completed = true;
    });
    impl_->closing = false;
    if (!completed) action = caNone;  // an exception in OnClose keeps the window open
  }
  if (action == caNone) {
    if (modal) ModalResult = mrNone;
    return;
  }
  if (modal) {
    EndModal();
    return;
  }
  if (Application && Application->MainForm() == this) {
    impl_->window->hide();
    Application->Terminate();
    return;
  }
  if (action == caMinimize)
    impl_->window->showMinimized();
  else
    impl_->window->hide();
}

void TForm::ClickCloseBox() { impl_->window->close(); }

void TForm::CloseFormsWithModalResult() {
  const std::vector<TForm*> stack = ModalStack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    TForm* f = *it;
    if (f->ModalResult != mrNone && f->impl_->modal && !f->impl_->ending && !f->impl_->closing)
      f->Close();
  }
}

void TForm::EndAllModalLoops() {
  const std::vector<TForm*> stack = ModalStack();
  for (TForm* f : stack) f->EndModal();
}

QWidget* TForm::Widget() const { return impl_->window; }
QWidget* TForm::ClientWidget() const { return impl_->client; }

void TForm::QueueModalAction(std::function<void(TForm&)> action) {
  ModalActions().push_back(std::move(action));
}
int TForm::PendingModalActions() { return static_cast<int>(ModalActions().size()); }
void TForm::ClearModalActions() { ModalActions().clear(); }

// ---------------------------------------------------------------------------------------------

struct TTimer::Impl {
  QTimer timer;
  bool enabled = false;
  int interval = 1000;
  bool ticking = false;
};

TTimer::TTimer(std::string name) : TComponent(std::move(name)), impl_(std::make_unique<Impl>()) {
  QObject::connect(&impl_->timer, &QTimer::timeout, &impl_->timer, [this] { Tick(); });
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool on) {
  if (on == impl_->enabled) return;
  impl_->enabled = on;
  if (on && impl_->interval > 0)
    impl_->timer.start(impl_->interval);
  else
    impl_->timer.stop();
}

bool TTimer::Enabled() const { return impl_->enabled; }

void TTimer::SetInterval(int ms) {
  if (ms == impl_->interval) return;
  impl_->interval = ms;
  if (!impl_->enabled) return;
  if (ms > 0)
    impl_->timer.start(ms);  // the period starts again from now
  else
    impl_->timer.stop();
}

int TTimer::Interval() const { return impl_->interval; }

// A tick that comes while a handler of this timer still runs (in a nested loop of a message
// box or a modal window) is skipped rather than run inside it.
void TTimer::Tick() {
  if (impl_->ticking) return;
  impl_->ticking = true;
  Guarded([&] {
    if (OnTimer) OnTimer(this);
  });
  impl_->ticking = false;
}

// ---------------------------------------------------------------------------------------------

struct TApplication::Impl {
  std::unique_ptr<QApplication> qapp;  // null when someone else made it
  std::string title;
  std::vector<std::unique_ptr<TForm>> forms;
  TForm* mainForm = nullptr;
  bool terminated = false;
  QEventLoop* runLoop = nullptr;
  std::vector<std::string> messages;
  bool autoDismiss = false;
  std::deque<std::function<void(QWidget&)>> boxActions;
};

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  if (!QApplication::instance()) impl_->qapp = std::make_unique<QApplication>(argc, argv);
  // The application ends when its main form closes, not when the last window does.
  QApplication::setQuitOnLastWindowClosed(false);
  Application = this;
}

TApplication::~TApplication() {
  while (!impl_->forms.empty()) impl_->forms.pop_back();
  impl_->qapp.reset();
  if (Application == this) Application = nullptr;
}

// The windows ask for the Japanese face of the original system; the IPA P Gothic face has
// the same metrics. What Qt itself shows (the file dialogs, the message boxes' buttons) is
// in Japanese too, from Qt's own translations where they are installed.
void TApplication::Initialize() {
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
  useLanguage(UiLanguage::Japanese);
}

void TApplication::SetTitle(const std::string& title) {
  impl_->title = title;
  // The application name, not the display name: Qt would append the display name to
  // every window title.
  QGuiApplication::setApplicationName(Q(title));
}

std::string TApplication::Title() const { return impl_->title; }

void TApplication::Adopt(TForm* form) {
  impl_->forms.emplace_back(form);
  if (!impl_->mainForm) impl_->mainForm = form;
  Guard([form] {
    if (form->OnCreate) form->OnCreate(form);
  });
}

void TApplication::PrepareForm() { nextFormIsMain = impl_->mainForm == nullptr; }

TForm* TApplication::MainForm() const { return impl_->mainForm; }

std::vector<TForm*> TApplication::Forms() const {
  std::vector<TForm*> forms;
  for (const auto& f : impl_->forms) forms.push_back(f.get());
  return forms;
}

void TApplication::Run() {
  if (!impl_->mainForm || impl_->terminated) return;
  impl_->mainForm->Show();
  QEventLoop loop;
  impl_->runLoop = &loop;
  if (!impl_->terminated) loop.exec();
  impl_->runLoop = nullptr;
}

bool TApplication::Terminated() const { return impl_->terminated; }

void TApplication::Terminate() {
  impl_->terminated = true;
  TForm::EndAllModalLoops();
  if (impl_->runLoop) impl_->runLoop->exit(0);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::ShowException(const Exception& e) { ShowBox(e.Message(), true); }

void TApplication::ShowMessage(const std::string& text) { ShowBox(text, false); }

void TApplication::ShowBox(const std::string& text, bool critical) {
  impl_->messages.push_back(text);
  if (impl_->autoDismiss) return;
  QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::Information, Q(impl_->title),
                  Q(text), QMessageBox::Ok, platform_detail::DialogParent());
  QTimer actionTimer;
  if (!impl_->boxActions.empty()) {
    auto action = std::move(impl_->boxActions.front());
    impl_->boxActions.pop_front();
    actionTimer.setSingleShot(true);
    QObject::connect(&actionTimer, &QTimer::timeout, &actionTimer,
                     [this, &box, action = std::move(action)] {
                       try {
                         action(box);
                       } catch (const std::exception& ex) {
                         impl_->messages.push_back(ex.what());
                       }
                       if (box.isVisible()) box.done(QMessageBox::Ok);
                     });
    actionTimer.start(0);
  }
  box.exec();
}

void TApplication::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Exception& e) {
    ShowException(e);
  } catch (const std::exception& e) {
    ShowException(Exception(e.what()));
  } catch (...) {
    ShowException(Exception("Unknown exception"));
  }
  TForm::CloseFormsWithModalResult();
}

void TApplication::Post(std::function<void()> action) {
  QTimer::singleShot(0, QCoreApplication::instance(), [action = std::move(action)] {
    if (Application) Application->Guard(action);
  });
}

const std::vector<std::string>& TApplication::ShownMessages() const { return impl_->messages; }
void TApplication::ClearShownMessages() { impl_->messages.clear(); }
void TApplication::SetAutoDismissMessages(bool on) { impl_->autoDismiss = on; }
bool TApplication::AutoDismissMessages() const { return impl_->autoDismiss; }

void TApplication::QueueMessageBoxAction(std::function<void(QWidget& box)> action) {
  impl_->boxActions.push_back(std::move(action));
}

int TApplication::PendingMessageBoxActions() const {
  return static_cast<int>(impl_->boxActions.size());
}
