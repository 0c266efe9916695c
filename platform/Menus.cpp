/*
 * Wraps Qt menus and actions as a tree of named items in which a parent deletes its children. A
 * user's choice arrives through the action's triggered signal and one made in code through
 * Click(); both end in Triggered(), which runs OnClick through the application's guard when there
 * is an application. An item below the top level starts as a plain action and becomes a submenu
 * when its first child attaches itself.
 */
#include "platform/Menus.h"
#include "platform/QtSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/Forms.h"

using platform_detail::Q;

// A top-level item is a submenu of the bar from the start; its action is the menu's own.
TMenuItem::TMenuItem(std::string name, const std::string& caption)
    : TComponent(std::move(name)), caption_(caption) {
  menu_ = new QMenu(Q(caption));
  action_ = menu_->menuAction();
}

TMenuItem::TMenuItem(TMenuItem* parent, std::string name, const std::string& caption)
    : TComponent(std::move(name)), caption_(caption), separator_(caption == "-") {
  // The separator's action gets no text, but caption_ keeps "-", so Caption() still returns it.
  action_ = new QAction(separator_ ? QString() : Q(caption));
  action_->setSeparator(separator_);
  // The action is also the connection's context object, so the connection ends with it.
  QObject::connect(action_, &QAction::triggered, action_, [this] { Triggered(); });
  if (parent) parent->Attach(this);
}

TMenuItem::~TMenuItem() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) delete *it;
  items_.clear();
  const bool ownAction = !menu_ || action_ != menu_->menuAction();
  delete menu_;
  if (ownAction) delete action_;
}

void TMenuItem::Attach(TMenuItem* child) {
  // Top-level items come with a menu already; others get theirs here, once.
  if (!menu_) {
    menu_ = new QMenu(Q(caption_));
    action_->setMenu(menu_);
  }
  menu_->addAction(child->action_);
  items_.push_back(child);
}

std::string TMenuItem::Caption() const { return caption_; }

void TMenuItem::SetEnabled(bool on) { action_->setEnabled(on); }

bool TMenuItem::Enabled() const { return action_->isEnabled(); }

void TMenuItem::Click() {
  if (separator_ || !action_->isEnabled()) return;
  if (action_ == (menu_ ? menu_->menuAction() : nullptr) || action_->menu()) {
    Triggered();  // a submenu's own action does not trigger
    return;
  }
  action_->trigger();
}

void TMenuItem::Triggered() {
  if (Application)
    Application->Guard([this] {
      if (OnClick) OnClick(this);
    });
  else if (OnClick)
    OnClick(this);
}

TMainMenu::TMainMenu(std::string name) : TComponent(std::move(name)), bar_(new QMenuBar()) {
  bar_->setNativeMenuBar(false);
}

TMainMenu::~TMainMenu() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) delete *it;
  items_.clear();
  delete bar_;  // a form that shows it lets go of it first
}

TMenuItem* TMainMenu::AddItem(std::string name, const std::string& caption) {
  auto* item = new TMenuItem(std::move(name), caption);
  // addMenu() does not take ownership of the menu; it stays with the item, which items_ owns.
  bar_->addMenu(item->menu_);
  items_.push_back(item);
  return item;
}
