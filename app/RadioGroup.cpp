/*
 * Keeps the chosen index in itemIndex_ in step with the checked button, whether a click or
 * setItemIndex() changes it. Button ids equal positions in items_, so one number serves the group,
 * the buttons and the callers.
 */
#include "app/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <algorithm>

namespace talvo::ui {

RadioGroup::RadioGroup(const std::vector<std::string>& items, QWidget* parent)
    : QGroupBox(parent), items_(items), group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(QString::fromStdString(items[i]), this);
    group_->addButton(b, static_cast<int>(i));
    buttons_.push_back(b);
  }
  // idClicked comes from user clicks and not from setChecked(), which keeps setItemIndex() silent.
  // The index is stored first, so slots already read the new itemIndex().
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    itemIndex_ = id;
    emit itemClicked(id);
  });
}

QRadioButton* RadioGroup::item(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

void RadioGroup::setItemIndex(int index) {
  if (index == -1) {
    // An exclusive group keeps one button checked; let go of exclusivity to clear it.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_) b->setChecked(false);
    group_->setExclusive(true);
    itemIndex_ = -1;
    return;
  }
  // item() gives null for an index out of range, which leaves the mark and itemIndex_ untouched.
  if (QRadioButton* b = item(index)) {
    b->setChecked(true);
    itemIndex_ = index;
  }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  layOut();
}

// The items share the area inside the frame evenly, one above the other, each as wide as
// that area.
void RadioGroup::layOut() {
  if (buttons_.empty()) return;
  const QRect area = contentsRect();
  const int n = static_cast<int>(buttons_.size());
  const int slot = area.height() / n;
  for (int i = 0; i < n; ++i) {
    QRadioButton* b = buttons_[static_cast<std::size_t>(i)];
    const int h = std::min(b->sizeHint().height(), std::max(slot, 1));
    // Centres each button in its slot. With a height of 100, three items and buttons 20 high,
    // slots are 33 and the tops lie at 6, 39 and 72 from the area's top.
    const int y = area.top() + i * slot + (slot - h) / 2;
    b->setGeometry(area.left(), y, std::max(area.width(), 1), h);
  }
}

QSize RadioGroup::itemsRoom() const {
  const QRect area = contentsRect();
  int w = 0, h = 0;
  for (QRadioButton* b : buttons_) {
    w = std::max(w, b->sizeHint().width());
    h += b->sizeHint().height();
  }
  // The difference between the group and its contents is the frame's share: 57 wide with 51 inside
  // adds 6 to the widest item.
  return {w + width() - area.width(), h + height() - area.height()};
}

}  // namespace talvo::ui
