// The yardstick for start-up: a bare Qt Widgets window of the same make-up as the main
// window (a menu bar, eight buttons, an edit, a 441 x 401 image), with nothing behind it.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

#include "FirstPaintProbe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("タルボパズル");
  QFont::insertSubstitution("ＭＳ Ｐゴシック", "IPAPGothic");  // as the product does
  QFont font("ＭＳ Ｐゴシック");
  font.setPixelSize(13);
  window.setFont(font);

  QMenu* file = window.menuBar()->addMenu("ファイル(&F)");
  for (const char* item : {"新規作成(&N)", "開く(&O)...", "上書き保存(&S)", "名前をつけて保存(&A)..."})
    file->addAction(item);
  file->addSeparator();
  file->addAction("印刷(&P)...");
  file->addAction("ページ設定(&R)...");
  file->addSeparator();
  file->addAction("終了(&X)");
  window.menuBar()->addMenu("ヘルプ")->addAction("バージョン情報");

  QWidget* client = new QWidget;
  window.setCentralWidget(client);
  const char* captions[] = {"拡大", "画面初期", "パズル選択", "再生", "中止", "終了", "時", "OK"};
  int top = 0;
  for (const char* caption : captions) {
    QPushButton* b = new QPushButton(caption, client);
    b->setGeometry(0, top, 70, 30);
    top += 40;
  }
  QLineEdit* edit = new QLineEdit("0", client);
  edit->setGeometry(12, 330, 40, 21);
  QImage surface(441, 401, QImage::Format_RGB32);
  surface.fill(Qt::white);
  QLabel* image = new QLabel(client);
  image->setGeometry(100, 0, 441, 401);
  image->setPixmap(QPixmap::fromImage(surface));
  window.resize(550, 450 + window.menuBar()->sizeHint().height());

  reportFirstPaintAndExit(&window);
  window.show();
  return app.exec();
}
