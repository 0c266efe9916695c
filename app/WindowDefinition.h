// Small helpers that let each window state its controls one per line, like a table.
#pragma once
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"

inline constexpr const char* kWindowFont = "ＭＳ Ｐゴシック";
inline constexpr const char* kRecordFileFilter =
    "テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*";
// Records saved by earlier versions carry ".rtf"; the open dialog's first entry lists them too.
inline constexpr const char* kOpenRecordFileFilter =
    "テキストファイル(*.txt;*.rtf)|*.txt;*.rtf|すべてのファイル(*.*)|*.*";

// A handler member of a window as an event; Sender is passed through.
template <class W>
TNotifyEvent on(W* window, void (W::*handler)(TObject*)) {
  return [window, handler](TObject* sender) { (window->*handler)(sender); };
}

inline TButton* makeButton(TForm* form, const char* name, int left, int top, int width,
                           int height, const char* caption, TNotifyEvent onClick) {
  TButton* b = new TButton(form, name);
  b->SetBounds(left, top, width, height);
  b->SetCaption(caption);
  b->OnClick = std::move(onClick);
  return b;
}

inline TLabel* makeLabel(TForm* form, const char* name, int left, int top, const char* caption) {
  TLabel* l = new TLabel(form, name);
  l->SetCaption(caption);
  l->SetPosition(left, top);
  return l;
}

inline TLabel* makeLabel(TControl* panel, const char* name, int left, int top,
                         const char* caption) {
  TLabel* l = new TLabel(panel, name);
  l->SetCaption(caption);
  l->SetPosition(left, top);
  return l;
}

inline TEdit* makeEdit(TForm* form, const char* name, int left, int top, int width, int height,
                       const char* text) {
  TEdit* e = new TEdit(form, name);
  e->SetBounds(left, top, width, height);
  e->SetText(text);
  return e;
}

// The items are set and the first chosen before the handler is attached, so that the
// design runs no handler.
inline TRadioGroup* makeRadioGroup(TForm* form, const char* name, int left, int top, int width,
                                   int height, const std::vector<std::string>& items,
                                   int itemIndex, TNotifyEvent onClick) {
  TRadioGroup* g = new TRadioGroup(form, name);
  g->SetBounds(left, top, width, height);
  g->SetItems(items);
  g->SetItemIndex(itemIndex);
  g->OnClick = std::move(onClick);
  return g;
}

inline TMenuItem* makeMenuItem(TMenuItem* parent, const char* name, const char* caption,
                               TNotifyEvent onClick) {
  TMenuItem* item = new TMenuItem(parent, name, caption);
  item->OnClick = std::move(onClick);
  return item;
}
