// The components the windows are made of. Each wraps a toolkit widget kept out of sight.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphics.h"

class QWidget;
class QObject;
class TForm;

class TObject {
 public:
  virtual ~TObject() = default;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;  // not used by the game; kept for the handler signature

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

struct TSize {
  int Width = 0, Height = 0;
  bool operator==(const TSize&) const = default;
};

class TComponent : public TObject {
 public:
  explicit TComponent(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

// A visible control on a form. Owned by its form, which deletes it.
class TControl : public TComponent {
 public:
  TControl(TForm* owner, std::string name, QWidget* widget);
  TControl(TControl* parent, std::string name, QWidget* widget);  // inside a panel
  ~TControl() override;

  // Place and size as designed. A control whose text or items need more room in the font it
  // is shown in grows to fit them, from its place; it never becomes smaller than designed.
  void SetBounds(int left, int top, int width, int height);
  void SetPosition(int left, int top);  // keeps the widget's own size (labels)
  int DesignedWidth() const { return designed_.Width; }  // -1: sized to its text
  int DesignedHeight() const { return designed_.Height; }
  // The room the control's text or items need in its font: the size it takes at least.
  virtual TSize TextRoom() const { return {}; }
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetEnabled(bool on);
  bool Enabled() const;
  void SetVisible(bool on);
  bool Visible() const;  // the control's own setting, also while its form is hidden
  void SetFont(const std::string& family, int pixelHeight);

  QWidget* Widget() const { return widget_; }  // for the platform and its tests
  TForm* Form() const { return form_; }        // the form the control is on

 protected:
  // After a change of text, items or font: the control takes the size its text needs at
  // once when its window is on the screen, else when its size is asked for or the window
  // is shown (measuring text loads the font, which a hidden window need not do at start).
  void Refit();
  virtual void Arrange() {}  // after the control took a new size (places its items)
  void WatchFont();          // controls with a text: refit when the font changes
  bool sizedToText_ = false;  // without a designed size the control takes its text's (labels)

 private:
  friend class TForm;
  void FitNow();
  QWidget* widget_;
  TSize designed_{-1, -1};
  bool fitPending_ = false;
  TForm* form_;
  bool visible_ = true;
  bool enabled_ = true;
};

class TButton : public TControl {
 public:
  TButton(TForm* owner, std::string name);
  void SetCaption(const std::string& caption);  // "&&" shows "&", "&x" marks an accelerator
  std::string Caption() const;
  TNotifyEvent OnClick;
  int ModalResult = 0;  // non-zero: a click also closes the form with this result
  void SetDefault(bool on);
  void Click();  // as a user's click: runs OnClick through the exception guard
  TSize TextRoom() const override;  // the caption inside the style's label area

 private:
  void Clicked();
};

class TLabel : public TControl {
 public:
  TLabel(TForm* owner, std::string name);
  TLabel(TControl* panel, std::string name);
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  void SetWordWrap(bool on);
  TSize TextRoom() const override;  // the whole text; wrapped at the designed width

 private:
  std::string caption_;
};

class TEdit : public TControl {
 public:
  TEdit(TForm* owner, std::string name);
  void SetText(const std::string& text);
  std::string Text() const;
  // Read-only keeps the box enabled and selectable; only the program sets its text.
  void SetReadOnly(bool on);
  bool ReadOnly() const;
  TSize TextRoom() const override;  // one line of the text inside the frame
};

enum TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TControl {
 public:
  TPanel(TForm* owner, std::string name);
  void SetBevels(TBevelCut inner, TBevelCut outer);
};

class TRadioGroup : public TControl {
 public:
  TRadioGroup(TForm* owner, std::string name);
  void SetCaption(const std::string& caption);
  void SetItems(const std::vector<std::string>& items);
  const std::vector<std::string>& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // An item (0..n-1) becomes chosen and OnClick runs, as a click on it would; -1 clears
  // the choice and runs nothing.
  void SetItemIndex(int index);
  void ClickItem(int index);  // as a user's click on item index
  TNotifyEvent OnClick;
  std::string Caption() const;
  TSize TextRoom() const override;  // every item at its own size, one above the other

 protected:
  void Arrange() override { Layout(); }

 private:
  void Layout();
  void UserClicked(int index);
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// A picture on a form. Its Picture's bitmap is what it shows; drawing goes through Canvas().
// Mouse events come in the platform's order; for a left double click:
//   press 1 -> OnMouseDown; release 1 -> OnClick, OnMouseUp;
//   press 2 -> OnDblClick, OnMouseDown; release 2 -> OnMouseUp.
// Right button: OnMouseDown / OnMouseUp with mbRight and no click.
// A disabled image raises no events.
class TImage : public TControl {
 public:
  TImage(TForm* owner, std::string name);
  TImage(TControl* panel, std::string name);
  TPicture* Picture() { return &picture_; }
  TCanvas* Canvas() { return &canvas_; }
  bool Stretch = false;  // true: the picture is scaled to the control's size when shown
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  // Repaints the whole picture (after the bitmap was replaced or resized directly).
  void Invalidate();

 private:
  void Changed(const TRect& rect);
  TPicture picture_;
  TCanvas canvas_{picture_.Bitmap};
};
