#include "app/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "app/PictureView.h"
#include "app/ProgramIcon.h"
#include "app/TextFit.h"
#include "app/WindowDefinition.h"

namespace talvo::ui {

AboutBox::AboutBox(QWidget* mainWindow) : SmallWindow(mainWindow, "AboutBox", tr("バージョン情報"), 12) {
  setClientSize(298, 213);
  centreWhenShown();
  QWidget* c = client();

  // A raised inner and a lowered outer bevel: a groove.
  panel = new QFrame(c);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  panel->setLineWidth(1);
  designControl(panel, 8, 8, 281, 161);

  iconImage = new PictureView(panel);
  iconImage->setObjectName(QStringLiteral("ProgramIcon"));
  iconImage->setPicture(programIcon());
  iconImage->setAccessibleName(tr("タルボパズルのアイコン"));  // a picture a screen reader can name
  designControl(iconImage, 8, 8, 41, 41);

  // Inside the panel; the English names the program, its version, copyright and licence as
  // an English reader expects them.  name     left top  caption
  // clang-format off
  productName = makeLabel(panel, "ProductName", 88,  16, tr("TalvoPuzzle"));
  version     = makeLabel(panel, "Version",     88,  40, tr(" Ver.1.0.3..3"));
  credit      = makeLabel(panel, "Copyright",    8,  80, tr("Copyright: TALVO PUZZLE project"));
  comments    = makeLabel(panel, "Comments",     8, 104, tr("Comments:2017/10/17/ReBuild"));
  // clang-format on
  comments->setWordWrap(true);
  designControl(comments, 8, 104, 265, 40);
  // The terms the program is given under (LICENSE, installed with the documentation).
  licence = makeLabel(panel, "Licence", 8, 144, tr("License: MIT"));

  okButton = makeButton(c, "OKButton", 111, 180, 75, 25, tr("OK"));
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  controlsMade();
}

// The licence line below the comments' box, the panel round its texts, the button below
// the panel, centred under it: each keeps its designed place while the texts fit there.
void AboutBox::controlsFitted() {
  constexpr int kPanelBottomRoom = 3, kButtonGap = 11;  // as designed: 157 + 3 = 161, 169 + 11 = 180
  licence->move(licence->x(), std::max(licence->y(), comments->geometry().bottom() + 1));
  QRect used;
  for (const QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) used |= w->geometry();
  const QSize designed = designedSize(panel);
  panel->resize(std::max(designed.width(), used.right() + 1 + used.left()),
                std::max(designed.height(), used.bottom() + 1 + kPanelBottomRoom));
  const int grownBy = panel->width() - designed.width();
  okButton->move(111 + grownBy / 2, std::max(180, panel->geometry().bottom() + 1 + kButtonGap));
  SmallWindow::controlsFitted();
}

}  // namespace talvo::ui
