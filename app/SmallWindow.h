// What the program's small windows (the puzzle choice, the record files, the replay
// interval, the About box, 遊び方) have in common: a dialog of the main window (transient
// for it, modal when it is shown so), a title with a close box only, the windows' font, the
// program's icon, a client area of a designed size in the window's top-left corner, at least
// as wide as the title needs, and a fixed size (a window manager then offers neither
// maximise nor a resize). Escape and the close box close it; closing hides it, keeping its state.
#pragma once
#include <QDialog>

#include "app/TextFit.h"

namespace talvo::ui {

// How wide `window` must be for a window manager to show its whole title.
int titleBarWidth(const QWidget* window);

class SmallWindow : public QDialog {
  Q_OBJECT

 public:
  // `name` is the window's name in the program's definition ("Form2").
  SmallWindow(QWidget* mainWindow, const char* name, const QString& caption, int fontPx);

  // The parent of the window's controls.
  QWidget* client() const { return client_; }
  int clientWidth() const { return client_->width(); }
  int clientHeight() const { return client_->height(); }
  void setClientSize(int width, int height);
  // The least size of the whole window, for parts that stand beside the designed client
  // area (right of it or below it); the client area keeps its own size.
  void setExtent(QSize extent);
  // A designed place and outer size: once the window system reports the frame, the client
  // area is what the frame leaves of it.
  void setBounds(int left, int top, int width, int height);
  // Centred on the screen each time it is shown.
  void centreWhenShown() { centred_ = true; }
  // How wide the window must be for a window manager to show its whole title.
  int titleWidth() const;

  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  // Call at the end of the subclass's constructor, once its controls are made.
  void controlsMade();
  // After controls grew for their texts: a window moves what they would cover (subclasses)
  // and its client area grows to hold every control, never below its designed size.
  virtual void controlsFitted();

 private:
  void resizeClient(int width, int height);
  void fitFrame();
  int titledWidth() const;
  QWidget* client_;
  int outerWidth_ = -1, outerHeight_ = -1;
  int clientWidth_ = 0, clientHeight_ = 0;
  QSize extent_;
  QSize held_;  // what the controls need of the client area
  bool centred_ = false;
};

}  // namespace talvo::ui
