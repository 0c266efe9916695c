#include "app/WindowDefinition.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/RadioGroup.h"
#include "app/TextFit.h"

namespace talvo::ui {

QFont windowFont(int pixelHeight) {
  QFont font(QString::fromUtf8(kWindowFont));
  font.setPixelSize(pixelHeight);
  return font;
}

QPushButton* makeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  designControl(b, left, top, width, height);
  return b;
}

QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, const std::string& caption) {
  auto* l = new QLabel(QString::fromStdString(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  placeLabel(l, left, top);
  return l;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, int left, int top, int width, int height, const char* text) {
  auto* e = new QLineEdit(QString::fromUtf8(text), parent);
  e->setObjectName(QString::fromLatin1(name));
  designControl(e, left, top, width, height);
  return e;
}

RadioGroup* makeRadioGroup(QWidget* parent, const char* name, int left, int top, int width, int height,
                           const std::vector<std::string>& items, int itemIndex) {
  auto* g = new RadioGroup(items, parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setItemIndex(itemIndex);
  designControl(g, left, top, width, height);
  return g;
}

QAction* makeMenuItem(QMenu* menu, const char* name, const char* caption) {
  const bool separator = std::string(caption) == "-";
  auto* item = new QAction(separator ? QString() : QString::fromUtf8(caption), menu);
  item->setObjectName(QString::fromLatin1(name));
  item->setSeparator(separator);
  menu->addAction(item);
  return item;
}

}  // namespace talvo::ui
