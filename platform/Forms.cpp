#include "Forms.h"
#include "QtSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <deque>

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

}  // namespace

// The top-level window of a form: the close box goes through the form's Close.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm* form) : form_(form) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();  // Close hides the window itself, or refuses
    form_->Close();
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    form_->Relayout();
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) form_->Relayout();
  }
  // Enter presses the form's default button; outside a QDialog Qt leaves that to us.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->isDefault() && b->isEnabled() && b->isVisible()) {
          b->click();
          return;
        }
      }
    }
    QWidget::keyPressEvent(event);
  }

 private:
  TForm* form_;
};

struct TForm::Impl {
  FormWindow* window = nullptr;
  QWidget* client = nullptr;
  QPointer<QMenuBar> bar;
  QPointer<QStatusBar> status;
  std::vector<TControl*> controls;
  std::string caption;
  TBorderStyle border = bsSizeable;
  TPosition position = poDesigned;
  QEventLoop* loop = nullptr;  // set while ShowModal runs
  bool ending = false;         // the modal loop was told to end
  bool closing = false;        // OnClose is running
};

TForm::TForm(std::string name) : TComponent(std::move(name)), impl_(std::make_unique<Impl>()) {
  impl_->window = new FormWindow(this);
  impl_->client = new QWidget(impl_->window);
  impl_->caption = Name();
  impl_->window->setWindowTitle(Q(impl_->caption));
  ResizeWindow(320, 240);
}

TForm::~TForm() {
  auto& stack = ModalStack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  if (impl_->loop) impl_->loop->exit(0);
  while (!impl_->controls.empty()) delete impl_->controls.back();  // unregisters itself
  if (impl_->bar) impl_->bar->setParent(nullptr);  // its TMainMenu deletes it
  delete impl_->window;
}

void TForm::AddControl(TControl* control) { impl_->controls.push_back(control); }

void TForm::RemoveControl(TControl* control) {
  auto& c = impl_->controls;
  c.erase(std::remove(c.begin(), c.end(), control), c.end());
}

void TForm::SetCaption(const std::string& caption) {
  impl_->caption = caption;
  impl_->window->setWindowTitle(Q(caption));
}

std::string TForm::Caption() const { return impl_->caption; }

void TForm::SetFont(const std::string& family, int pixelHeight) {
  QFont font(Q(family));
  font.setPixelSize(pixelHeight);
  impl_->window->setFont(font);
}

int TForm::MenuHeight(int width) const {
  if (!impl_->bar) return 0;
  const int h = impl_->bar->heightForWidth(width);
  return h >= 0 ? h : impl_->bar->sizeHint().height();
}

int TForm::StatusHeight() const { return impl_->status ? impl_->status->height() : 0; }

// The menu bar across the top, the client area below it, the status bar at the bottom.
void TForm::Relayout() {
  const int w = impl_->window->width(), h = impl_->window->height();
  const int mh = MenuHeight(w);
  const int sh = StatusHeight();
  if (impl_->bar) impl_->bar->setGeometry(0, 0, w, mh);
  impl_->client->setGeometry(0, mh, w, std::max(0, h - mh - sh));
  if (impl_->status) impl_->status->setGeometry(0, std::max(0, h - sh), w, sh);
}

// Its height is fixed when it is made, so that what it shows later never moves the client
// area.
QStatusBar* TForm::StatusBar() {
  if (impl_->status) return impl_->status;
  const int clientHeight = ClientHeight();
  auto* status = new QStatusBar(impl_->window);
  status->setSizeGripEnabled(false);
  status->setFixedHeight(std::max(status->sizeHint().height(), status->fontMetrics().height() + 8));
  status->show();
  impl_->status = status;
  ResizeWindow(impl_->window->width(), clientHeight + MenuHeight(impl_->window->width()) + StatusHeight());
  return status;
}

void TForm::ResizeWindow(int width, int height) {
  QWidget* w = impl_->window;
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (impl_->border == bsDialog) {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  w->resize(width, height);
  if (impl_->border == bsDialog) w->setFixedSize(width, height);
  Relayout();
}

void TForm::SetBounds(int left, int top, int width, int height) {
  impl_->window->move(left, top);
  ResizeWindow(width, height);
}

void TForm::SetClientWidth(int w) { ResizeWindow(w, impl_->window->height()); }

void TForm::SetClientHeight(int h) {
  const int width = impl_->window->width();
  ResizeWindow(width, h + MenuHeight(width) + StatusHeight());
}

int TForm::ClientWidth() const { return impl_->window->width(); }

int TForm::ClientHeight() const {
  return std::max(0, impl_->window->height() - MenuHeight(impl_->window->width()) - StatusHeight());
}

void TForm::SetBorderStyle(TBorderStyle style) {
  QWidget* w = impl_->window;
  const bool wasVisible = w->isVisible();
  impl_->border = style;
  if (style == bsDialog)
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  else
    w->setWindowFlags(Qt::Window);
  if (style == bsSizeable) {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  ResizeWindow(w->width(), w->height());
  if (wasVisible) w->show();  // changing the flags hides a window
}

void TForm::SetPosition(TPosition position) { impl_->position = position; }

void TForm::SetMenu(TMainMenu* menu) {
  if (impl_->bar) {
    impl_->bar->hide();
    impl_->bar->setParent(nullptr);
    impl_->bar = nullptr;
  }
  if (menu && menu->MenuBar()) {
    QMenuBar* bar = menu->MenuBar();
    bar->setNativeMenuBar(false);  // inside the window, so that the client area is below it
    bar->setParent(impl_->window);
    bar->show();
    impl_->bar = bar;
  }
  Relayout();
}

void TForm::SetIcon(const TBitmap& icon) {
  if (icon.Empty()) return;
  const QImage image(reinterpret_cast<const uchar*>(icon.Bits()), icon.Width(), icon.Height(),
                     icon.Width() * 4, QImage::Format_RGB32);
  impl_->window->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}

void TForm::Show() {
  QWidget* w = impl_->window;
  if (impl_->position == poScreenCenter) {
    if (QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
  }
  w->show();
  w->raise();
  w->activateWindow();
}

void TForm::Hide() {
  if (impl_->loop) {
    if (ModalResult == 0) ModalResult = mrCancel;
    EndModal();
  }
  impl_->window->hide();
}

bool TForm::Visible() const { return impl_->window->isVisible(); }

bool TForm::Modal() const { return impl_->loop != nullptr; }

void TForm::EndModal() {
  impl_->window->hide();
  if (impl_->loop && !impl_->ending) {
    impl_->ending = true;
    impl_->loop->exit(0);
  }
}

int TForm::ShowModal() {
  if (impl_->loop) return mrNone;  // already showing modally
  if (Application && Application->Terminated()) return mrCancel;
  ModalResult = mrNone;
  QWidget* w = impl_->window;
  w->hide();  // the modality of a window is set while it is hidden
  w->setWindowModality(Qt::ApplicationModal);
  Show();

  QEventLoop loop;
  impl_->loop = &loop;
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
  loop.exec(QEventLoop::DialogExec);

  auto& stack = ModalStack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  impl_->loop = nullptr;
  impl_->ending = false;
  w->hide();
  w->setWindowModality(Qt::NonModal);
  return ModalResult;
}

// caHide hides; the main form ends the application with any action but caNone; a modal form
// ends its ShowModal. caFree on another form hides it too: the application owns it.
void TForm::Close() {
  if (impl_->closing) return;
  const bool modal = impl_->loop != nullptr;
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
    if (f->ModalResult != mrNone && f->impl_->loop && !f->impl_->ending && !f->impl_->closing)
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
// the same metrics.
void TApplication::Initialize() {
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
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

TForm* TApplication::MainForm() const { return impl_->mainForm; }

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
                  Q(text), QMessageBox::Ok, QApplication::activeModalWidget());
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
