// A group of radio buttons, one above the other, each as wide as the group: the puzzle
// choice and the replay interval. Its chosen item is set by the program (silently) or by a
// user's click (itemClicked).
#pragma once
#include <QGroupBox>
#include <string>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace talvo::ui {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const std::vector<std::string>& items, QWidget* parent);

  const std::vector<std::string>& items() const { return items_; }
  QRadioButton* item(int index) const;
  // The chosen item, -1 for none.
  int itemIndex() const { return itemIndex_; }
  // Marks the item (0..n-1) chosen, or none for -1; an index out of range changes nothing.
  void setItemIndex(int index);
  // The frame around the widest item and the items' heights.
  QSize itemsRoom() const;
  // Places the items in the group as it is now (also while its window is hidden).
  void layOut();

 signals:
  void itemClicked(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<std::string> items_;
  std::vector<QRadioButton*> buttons_;
  QButtonGroup* group_;
  int itemIndex_ = -1;
};

}  // namespace talvo::ui
