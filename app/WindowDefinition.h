// Small helpers that let each window state its controls one per line, like a table: each
// control is named as in the program's definition ("Button1") and stands at its designed
// place and size (TextFit: it grows where its text needs more).
#pragma once
#include <QFont>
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
inline constexpr const char* kRecordFileFilter = "テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*";
// Records saved by earlier versions carry ".rtf"; the open dialog's first entry lists them too.
inline constexpr const char* kOpenRecordFileFilter =
    "テキストファイル(*.txt;*.rtf)|*.txt;*.rtf|すべてのファイル(*.*)|*.*";

// The windows' font at `pixelHeight`.
QFont windowFont(int pixelHeight);

// "&&" shows "&", "&x" marks an accelerator, as Qt reads button texts.
QPushButton* makeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const char* caption);
QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, const std::string& caption);
QLineEdit* makeEdit(QWidget* parent, const char* name, int left, int top, int width, int height, const char* text);
RadioGroup* makeRadioGroup(QWidget* parent, const char* name, int left, int top, int width, int height,
                           const std::vector<std::string>& items, int itemIndex);
// A menu command ("-": a separator), added to `menu`.
QAction* makeMenuItem(QMenu* menu, const char* name, const char* caption);

}  // namespace talvo::ui
