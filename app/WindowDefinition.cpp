/*
 * Each make function creates one Qt object, names it and returns it already owned by the parent or
 * menu passed in, so callers delete nothing. Widgets go through designControl or placeLabel last,
 * once their content is set.
 */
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
  // Pixels, not points, so the text size does not follow the screen's DPI.
  font.setPixelSize(pixelHeight);
  return font;
}

QPushButton* makeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  // Qt turns this on for buttons inside a QDialog, where Enter would then click the focused one.
  b->setAutoDefault(false);
  designControl(b, left, top, width, height);
  return b;
}

QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QString::fromLatin1(name));
  // Qt's default guesses the format and would render a caption that looks like HTML as rich text.
  l->setTextFormat(Qt::PlainText);
  placeLabel(l, left, top);
  return l;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QString& text) {
  auto* e = new QLineEdit(text, parent);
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

QAction* makeMenuItem(QMenu* menu, const char* name, const QString& caption) {
  const bool separator = caption == QLatin1String("-");
  // addAction takes no ownership, so the menu must be the parent here. A caption of "-" gives a
  // separator with empty text.
  auto* item = new QAction(separator ? QString() : caption, menu);
  item->setObjectName(QString::fromLatin1(name));
  item->setSeparator(separator);
  menu->addAction(item);
  return item;
}

}  // namespace talvo::ui
