// Small helpers that let each window state its controls one per line, like a table: each
// control is named as in the program's definition ("Button1") and stands at its designed
// place and size (TextFit: it grows where its text needs more).
#pragma once
#include <QFont>
#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace talvo::ui {

class RadioGroup;

inline constexpr const char* kWindowFont = "ＭＳ Ｐゴシック";
// Translated where a dialog shows them.
inline constexpr const char* kRecordFileFilter =
    QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*");
// Records saved by earlier versions carry ".rtf"; the open dialog's first entry lists them too.
inline constexpr const char* kOpenRecordFileFilter = QT_TRANSLATE_NOOP(
    "talvo::ui::MainWindow", "テキストファイル(*.txt;*.rtf)|*.txt;*.rtf|すべてのファイル(*.*)|*.*");

// The windows' font at `pixelHeight`.
QFont windowFont(int pixelHeight);

// "&&" shows "&", "&x" marks an accelerator, as Qt reads button texts.
QPushButton* makeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& caption);
QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, const QString& caption);
QLineEdit* makeEdit(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QString& text);
RadioGroup* makeRadioGroup(QWidget* parent, const char* name, int left, int top, int width, int height,
                           const std::vector<std::string>& items, int itemIndex);
// A menu command ("-": a separator), added to `menu`.
QAction* makeMenuItem(QMenu* menu, const char* name, const QString& caption);

}  // namespace talvo::ui
