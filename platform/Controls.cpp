/*
 * Wraps Qt widgets as named controls that belong to a form and report to their users through
 * callbacks such as OnClick. A change of caption, font or bounds marks the size as pending; it is
 * settled at once in a visible window, or else when the size is next asked for or fitted. Each
 * text control measures the room its content needs, and the base class enlarges the designed size
 * to match. User actions arrive as Qt signals or mouse events, update the control's state and then
 * run the callback through Guarded. The image control paints a bitmap and converts mouse positions
 * into bitmap pixels when it is stretched.
 */
#include "platform/Controls.h"
#include "platform/QtSupport.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "platform/Forms.h"

using platform_detail::Guarded;
using platform_detail::Q;

namespace {


// What a label shows of a caption: "&&" is one "&", a lone "&" only marks the next letter.
QString WithoutAccelerators(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 == caption.size()) break;  // a trailing "&" marks nothing
      // Skipping the mark and then appending whatever follows handles both cases: "A && B" gives
      // "A & B", and "E&xit" gives "Exit".
      ++i;
    }
    out += caption[i];
  }
  return Q(out);
}

// Refits its control whenever the font or style the widget is shown in changes.
class FontWatch : public QObject {
 public:
  // The watcher is a child of the widget it watches, so Qt deletes it together with that widget.
  FontWatch(QWidget* widget, std::function<void()> refit)
      : QObject(widget), refit_(std::move(refit)) {
    widget->installEventFilter(this);
  }
  // The widget takes the change first (a label forgets the size its old font gave it).
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) return false;
    // Calling the handler directly bypasses the event filters, so this does not recurse. Returning
    // true afterwards stops Qt from delivering the same event a second time.
    watched->event(event);
    refit_();
    return true;
  }

 private:
  std::function<void()> refit_;
};

QLabel* PlainLabel() {
  auto* label = new QLabel;
  // Without this, QLabel guesses the format and would render a caption containing tags as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Lays its radio buttons out whenever it is resized (a change of font refits the group,
// which lays them out).
class RadioBox : public QGroupBox {
 public:
  std::function<void()> onLayout;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QGroupBox::resizeEvent(event);
    // The callback is set after construction, so a resize that comes earlier finds it empty.
    if (onLayout) onLayout();
  }
};

TMouseButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton:
      return mbRight;
    case Qt::MiddleButton:
      return mbMiddle;
    // Other buttons would also end up as the left one, so callers filter them with Known first.
    default:
      return mbLeft;
  }
}

bool Known(Qt::MouseButton b) {
  return b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TControl::TControl(TForm* owner, std::string name, QWidget* widget)
    : TComponent(std::move(name)), widget_(widget), form_(owner) {
  widget_->setParent(owner->ClientWidget());
  // Qt hides a widget when its parent is set, and showing a parent that is already visible does
  // not happen again. A control added to a visible form therefore has to be shown here; otherwise
  // it appears together with its parent.
  if (owner->ClientWidget()->isVisible()) widget_->show();
  owner->AddControl(this);
}

TControl::TControl(TControl* parent, std::string name, QWidget* widget)
    : TComponent(std::move(name)), widget_(widget), form_(parent->Form()) {
  widget_->setParent(parent->Widget());
  if (parent->Widget()->isVisible()) widget_->show();
  // A parent control may have no form, in which case this control is not registered and the
  // destructor skips the removal too.
  if (form_) form_->AddControl(this);
}

void TControl::WatchFont() {
  new FontWatch(widget_, [this] { Refit(); });
}

void TControl::Refit() {
  // Several changes made before the window is shown collapse into one measurement, taken when the
  // size is needed.
  fitPending_ = true;
  if (widget_->window()->isVisible()) FitNow();
}

void TControl::FitNow() {
  if (!fitPending_) return;
  // Cleared before measuring, so a refit requested during the resize marks the size as pending
  // again instead of being lost.
  fitPending_ = false;
  const TSize need = TextRoom();
  // SetBounds stores no negative size, so a negative value means none was given. Then only
  // controls sized to their text are resized. Otherwise the larger value wins in each direction: a
  // design of 75 by 25 with text needing 90 by 20 gives 90 by 25.
  if (designed_.Width < 0 || designed_.Height < 0) {
    if (sizedToText_) widget_->resize(need.Width, need.Height);
  } else {
    widget_->resize(std::max(designed_.Width, need.Width), std::max(designed_.Height, need.Height));
  }
  Arrange();
}

TControl::~TControl() {
  if (form_) form_->RemoveControl(this);
  delete widget_;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // The designed size is kept apart from the actual one, so a control that grew for a long text
  // can shrink back to its design later.
  designed_ = {std::max(width, 0), std::max(height, 0)};
  widget_->move(left, top);
  Refit();
}

void TControl::SetPosition(int left, int top) { widget_->move(left, top); }

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
// The size is settled when it is first asked for.
int TControl::Width() const {
  // Settling a pending size changes the widget, though for the caller this is only a read, hence
  // the cast.
  const_cast<TControl*>(this)->FitNow();
  return widget_->width();
}

int TControl::Height() const {
  const_cast<TControl*>(this)->FitNow();
  return widget_->height();
}

void TControl::SetEnabled(bool on) {
  // The control's own flag is stored because Qt reports a widget as disabled whenever a parent is
  // disabled.
  enabled_ = on;
  widget_->setEnabled(on);
}

bool TControl::Enabled() const { return enabled_; }

void TControl::SetVisible(bool on) {
  // Stored for a similar reason: Qt reports a widget as not visible while its window is hidden,
  // even if it was set to be shown.
  visible_ = on;
  widget_->setVisible(on);
}

bool TControl::Visible() const { return visible_; }

void TControl::SetFont(const std::string& family, int pixelHeight) {
  QFont font(Q(family));
  font.setPixelSize(pixelHeight);
  // No refit is requested here; Qt sends a font change event, and controls that called WatchFont
  // refit themselves on it.
  widget_->setFont(font);
}

// ---------------------------------------------------------------------------------------------

TButton::TButton(TForm* owner, std::string name)
    : TControl(owner, std::move(name), new QPushButton()) {
  auto* button = static_cast<QPushButton*>(Widget());
  // In a dialog, Qt makes push buttons automatic defaults, so Enter could press whichever one has
  // the focus.
  button->setAutoDefault(false);
  WatchFont();
  QObject::connect(button, &QPushButton::clicked, button, [this] { Clicked(); });
}

// Qt reads "&&" and "&x" in button texts the same way.
void TButton::SetCaption(const std::string& caption) {
  static_cast<QPushButton*>(Widget())->setText(Q(caption));
  Refit();
}

// The style draws the caption inside the button's label area; the rest is frame and margin.
TSize TButton::TextRoom() const {
  auto* button = static_cast<QPushButton*>(Widget());
  QStyleOptionButton option;
  option.initFrom(button);
  option.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
  option.text = button->text();
  const QRect label = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  // Measured with mnemonics in mind, so the "&" that marks a letter takes no room.
  const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
  // Frame and margin are the whole widget less its contents area. If the button is 100 wide with
  // 90 for contents, a text of 60 needs 60 + 100 - 90 = 70.
  return {text.width() + option.rect.width() - label.width(),
          text.height() + option.rect.height() - label.height()};
}

std::string TButton::Caption() const {
  return static_cast<QPushButton*>(Widget())->text().toStdString();
}

void TButton::SetDefault(bool on) {
  static_cast<QPushButton*>(Widget())->setDefault(on);
  Refit();  // a default button's frame may be wider
}

// QAbstractButton::click does nothing when the button is disabled, as for a user.
void TButton::Click() { static_cast<QPushButton*>(Widget())->click(); }

void TButton::Clicked() {
  // The form gets its result before the callback runs, so a handler can still replace it.
  if (ModalResult != 0 && Form()) Form()->ModalResult = ModalResult;
  Guarded([this] {
    if (OnClick) OnClick(this);
  });
}

// ---------------------------------------------------------------------------------------------

TLabel::TLabel(TForm* owner, std::string name) : TControl(owner, std::move(name), PlainLabel()) {
  sizedToText_ = true;
  WatchFont();
}

TLabel::TLabel(TControl* panel, std::string name) : TControl(panel, std::move(name), PlainLabel()) {
  sizedToText_ = true;
  WatchFont();
}

void TLabel::SetCaption(const std::string& caption) {
  // The original text is kept because the label holds it without its marks and could not give them
  // back.
  caption_ = caption;
  static_cast<QLabel*>(Widget())->setText(WithoutAccelerators(caption));
  Refit();
}

std::string TLabel::Caption() const { return caption_; }

void TLabel::SetWordWrap(bool on) {
  static_cast<QLabel*>(Widget())->setWordWrap(on);
  Refit();
}

TSize TLabel::TextRoom() const {
  auto* label = static_cast<QLabel*>(Widget());
  // A wrapped label keeps its designed width and grows only in height. Without a designed width
  // there is nothing to wrap to, so the size hint is used.
  if (label->wordWrap() && DesignedWidth() > 0)
    return {DesignedWidth(), label->heightForWidth(DesignedWidth())};
  const QSize hint = label->sizeHint();
  return {hint.width(), hint.height()};
}

// ---------------------------------------------------------------------------------------------

TEdit::TEdit(TForm* owner, std::string name) : TControl(owner, std::move(name), new QLineEdit()) {
  WatchFont();
}

void TEdit::SetText(const std::string& text) {
  static_cast<QLineEdit*>(Widget())->setText(Q(text));
  Refit();
}

// The style's frame around the text area, and the edit's own margin of one pixel above and
// below the line and two beside it (what QLineEdit keeps clear).
TSize TEdit::TextRoom() const {
  auto* edit = static_cast<QLineEdit*>(Widget());
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  const QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  const QMargins margins = edit->textMargins();
  const QFontMetrics fm = edit->fontMetrics();
  // Text 50 wide, no text margins and a frame taking 4 in all need 50 + 5 + 4 = 59 pixels.
  return {fm.horizontalAdvance(edit->text()) + 2 * 2 + 1 + margins.left() + margins.right() +
              option.rect.width() - area.width(),
          fm.height() + 2 * 1 + margins.top() + margins.bottom() + option.rect.height() - area.height()};
}

std::string TEdit::Text() const { return static_cast<QLineEdit*>(Widget())->text().toStdString(); }

void TEdit::SetReadOnly(bool on) { static_cast<QLineEdit*>(Widget())->setReadOnly(on); }

bool TEdit::ReadOnly() const { return static_cast<QLineEdit*>(Widget())->isReadOnly(); }

// ---------------------------------------------------------------------------------------------

TPanel::TPanel(TForm* owner, std::string name) : TControl(owner, std::move(name), new QFrame()) {
  SetBevels(bvNone, bvRaised);
}

// One bevel is a panel edge; a lowered outer around a raised inner is a groove (Qt's sunken
// box), the reverse a ridge.
void TPanel::SetBevels(TBevelCut inner, TBevelCut outer) {
  auto* frame = static_cast<QFrame*>(Widget());
  frame->setLineWidth(1);
  frame->setMidLineWidth(0);
  if (inner == bvNone && outer == bvNone) {
    frame->setFrameStyle(QFrame::NoFrame);
  } else if (inner == bvNone || outer == bvNone || inner == outer) {
    // Takes whichever bevel is present. Inner none with outer raised gives a raised edge one pixel
    // wide; both lowered gives a sunken edge two pixels wide.
    const TBevelCut cut = outer != bvNone ? outer : inner;
    frame->setFrameStyle(QFrame::Panel | (cut == bvRaised ? QFrame::Raised : QFrame::Sunken));
    if (inner == outer) frame->setLineWidth(2);
  } else {
    frame->setFrameStyle(QFrame::Box | (outer == bvLowered ? QFrame::Sunken : QFrame::Raised));
  }
}

// ---------------------------------------------------------------------------------------------

struct TRadioGroup::Impl {
  // These pointers do not own anything: the group and the buttons are children of the group box.
  QButtonGroup* group = nullptr;
  std::vector<QRadioButton*> buttons;
};

TRadioGroup::TRadioGroup(TForm* owner, std::string name)
    : TControl(owner, std::move(name), new RadioBox()), impl_(std::make_shared<Impl>()) {
  auto* box = static_cast<RadioBox*>(Widget());
  impl_->group = new QButtonGroup(box);
  impl_->group->setExclusive(true);
  // Qt emits this signal for real clicks and for click(), but not when a button is checked from
  // code, so SetItemIndex has to run the callback itself.
  QObject::connect(impl_->group, &QButtonGroup::idClicked, box, [this](int id) { UserClicked(id); });
  box->onLayout = [this] { Layout(); };
  WatchFont();
}

void TRadioGroup::SetCaption(const std::string& caption) {
  static_cast<QGroupBox*>(Widget())->setTitle(Q(caption));
  Refit();
}

std::string TRadioGroup::Caption() const {
  return static_cast<QGroupBox*>(Widget())->title().toStdString();
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
  auto* box = static_cast<QGroupBox*>(Widget());
  for (QRadioButton* b : impl_->buttons) {
    impl_->group->removeButton(b);
    delete b;
  }
  impl_->buttons.clear();
  items_ = items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(Q(items[i]), box);
    // The position in the list serves as the button's id, so the id in the click signal is
    // directly the item index.
    impl_->group->addButton(b, static_cast<int>(i));
    if (box->isVisible()) b->show();
    impl_->buttons.push_back(b);
  }
  // The selection survives a new list if its index still exists: index 2 is kept with three items
  // but becomes -1 with two. The callback does not run in either case.
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  if (itemIndex_ >= 0) impl_->buttons[static_cast<std::size_t>(itemIndex_)]->setChecked(true);
  Refit();
}

// The items share the area inside the frame evenly, one above the other, each as wide as
// that area.
void TRadioGroup::Layout() {
  // Also prevents a division by zero when the slot height is worked out.
  if (impl_->buttons.empty()) return;
  const QRect area = Widget()->contentsRect();
  const int n = static_cast<int>(impl_->buttons.size());
  const int slot = area.height() / n;
  for (int i = 0; i < n; ++i) {
    QRadioButton* b = impl_->buttons[static_cast<std::size_t>(i)];
    // In a height of 100 with three items a slot is 33, so a button 20 high sits 6 below the top
    // of its slot, at 6, 39 and 72. If the slot is too low, the button is cut to the slot's
    // height, but to no less than 1.
    const int h = std::min(b->sizeHint().height(), std::max(slot, 1));
    const int y = area.top() + i * slot + (slot - h) / 2;
    b->setGeometry(area.left(), y, std::max(area.width(), 1), h);
  }
}

// The frame (and the title, if any) around the widest item and the items' heights.
TSize TRadioGroup::TextRoom() const {
  QWidget* box = Widget();
  const QRect area = box->contentsRect();
  int width = 0, height = 0;
  for (QRadioButton* b : impl_->buttons) {
    width = std::max(width, b->sizeHint().width());
    height += b->sizeHint().height();
  }
  const auto* group = static_cast<QGroupBox*>(box);
  const int title = group->title().isEmpty()
                        ? 0
                        : group->fontMetrics().size(Qt::TextShowMnemonic, group->title()).width() +
                              2 * group->fontMetrics().averageCharWidth();
  // The title and the items share the same width, so the larger counts, while the heights of the
  // items add up. The frame is again the whole box less its contents area.
  return {std::max(width, title) + box->width() - area.width(), height + box->height() - area.height()};
}

void TRadioGroup::SetItemIndex(int index) {
  const int n = static_cast<int>(impl_->buttons.size());
  if (index == -1) {
    // An exclusive group keeps one button checked; let go of exclusivity to clear it.
    impl_->group->setExclusive(false);
    for (QRadioButton* b : impl_->buttons) b->setChecked(false);
    impl_->group->setExclusive(true);
    itemIndex_ = -1;
    return;
  }
  // An index out of range leaves the selection as it is and runs no callback.
  if (index < 0 || index >= n) return;
  impl_->buttons[static_cast<std::size_t>(index)]->setChecked(true);
  // Stored before the callback, so a handler that reads the index sees the new one. Setting the
  // index already selected runs the callback again.
  itemIndex_ = index;
  Guarded([this] {
    if (OnClick) OnClick(this);
  });
}

void TRadioGroup::ClickItem(int index) {
  if (index < 0 || index >= static_cast<int>(impl_->buttons.size())) return;
  // The click comes back through the group's signal to UserClicked, so the index and the callback
  // are handled as for a user.
  impl_->buttons[static_cast<std::size_t>(index)]->click();  // nothing when disabled
}

void TRadioGroup::UserClicked(int index) {
  itemIndex_ = index;
  Guarded([this] {
    if (OnClick) OnClick(this);
  });
}

// ---------------------------------------------------------------------------------------------

// Shows the image's bitmap and turns the mouse into the image's events.
class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(TImage* owner) : owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    TImage* image = owner_;
    const TBitmap& bitmap = image->Picture()->Bitmap;
    if (bitmap.Empty()) return;
    // The pixels are 0xFFRRGGBB already: wrap them, no copy.
    const QImage frame(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(),
                       bitmap.Height(), bitmap.Width() * 4, QImage::Format_RGB32);
    QPainter painter(this);
    if (Scaled()) {
      painter.drawImage(rect(), frame);  // nearest pixel: no smoothing is asked for
    } else {
      // Only the exposed part that overlaps the bitmap is copied, from and to the same
      // coordinates, so parts of the widget beyond the bitmap are left alone.
      const QRect dirty = event->rect() & frame.rect();
      if (!dirty.isEmpty()) painter.drawImage(dirty.topLeft(), frame, dirty);
    }
  }

  void mousePressEvent(QMouseEvent* e) override { Press(e); }

  // Qt's second press of a double click. Only the left button makes a double click.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    TImage* image = owner_;
    if (e->button() != Qt::LeftButton) {
      Press(e);
      return;
    }
    if (!image->Enabled()) return;
    // The release that follows the second press must not count as another click. The order for a
    // double click is therefore OnClick, OnDblClick, OnMouseDown and OnMouseUp, after the first
    // press.
    clickPending_ = false;
    Guarded([image] {
      if (image->OnDblClick) image->OnDblClick(image);
    });
    MouseDown(e);
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    TImage* image = owner_;
    if (!image->Enabled() || !Known(e->button())) return;
    if (e->button() == Qt::LeftButton) {
      // A click needs a left press noted earlier and a release inside the widget, so dragging out
      // before letting go cancels it. OnMouseUp still runs in that case, and after OnClick
      // otherwise.
      const bool click = clickPending_ && rect().contains(e->position().toPoint());
      clickPending_ = false;
      if (click)
        Guarded([image] {
          if (image->OnClick) image->OnClick(image);
        });
    }
    int x, y;
    // Qt keeps sending mouse events to the pressed widget, so a release may map to negative
    // positions or ones beyond the bitmap.
    Map(e, x, y);
    const TMouseButton button = ButtonOf(e->button());
    Guarded([image, button, x, y] {
      if (image->OnMouseUp) image->OnMouseUp(image, button, 0, x, y);
    });
  }

 public:
  bool Scaled() const {
    TImage* image = owner_;
    const TBitmap& b = image->Picture()->Bitmap;
    // A stretched picture whose size equals the bitmap's takes the plain path, where only the
    // changed area is drawn and positions need no conversion.
    return image->Stretch && (b.Width() != width() || b.Height() != height());
  }

 private:
  void Press(QMouseEvent* e) {
    TImage* image = owner_;
    if (!image->Enabled() || !Known(e->button())) return;
    if (e->button() == Qt::LeftButton) clickPending_ = true;
    MouseDown(e);
  }

  void MouseDown(QMouseEvent* e) {
    TImage* image = owner_;
    int x, y;
    Map(e, x, y);
    const TMouseButton button = ButtonOf(e->button());
    Guarded([image, button, x, y] {
      if (image->OnMouseDown) image->OnMouseDown(image, button, 0, x, y);
    });
  }

  // Widget pixels; bitmap pixels when the picture is shown scaled.
  void Map(QMouseEvent* e, int& x, int& y) const {
    const QPoint p = e->position().toPoint();
    x = p.x();
    y = p.y();
    if (Scaled() && width() > 0 && height() > 0) {
      const TBitmap& b = owner_->Picture()->Bitmap;
      // A bitmap 200 wide shown 400 wide maps x = 399 to 399 * 200 / 400 = 199, its last column.
      // The wider type keeps the product from overflowing.
      x = static_cast<int>(static_cast<long long>(x) * b.Width() / width());
      y = static_cast<int>(static_cast<long long>(y) * b.Height() / height());
    }
  }

  TImage* owner_;  // stored while the image is being made; used only afterwards
  bool clickPending_ = false;
};

TImage::TImage(TForm* owner, std::string name)
    : TControl(owner, std::move(name), new ImageWidget(this)) {
  // Drawing on the canvas reports the changed rectangle here, which is how it leads to a repaint.
  canvas_.OnChange = [this](const TRect& r) { Changed(r); };
}

TImage::TImage(TControl* panel, std::string name)
    : TControl(panel, std::move(name), new ImageWidget(this)) {
  canvas_.OnChange = [this](const TRect& r) { Changed(r); };
}

void TImage::Changed(const TRect& r) {
  auto* w = static_cast<ImageWidget*>(Widget());
  if (!w->isVisible()) return;  // a hidden picture paints nothing
  // The rectangle is in bitmap pixels, which do not match widget pixels when scaled, so the whole
  // widget is repainted then.
  if (w->Scaled())
    w->update();
  else
    w->update(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

// Repaints the whole picture whatever changed, and unlike Changed it needs no rectangle.
void TImage::Invalidate() { Widget()->update(); }
