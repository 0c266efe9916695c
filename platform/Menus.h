#pragma once
#include <string>
#include <vector>

#include "platform/Controls.h"

class QAction;
class QMenu;
class QMenuBar;

class TMenuItem : public TComponent {
 public:
  // caption "-" makes a separator; "&x" marks an accelerator.
  TMenuItem(TMenuItem* parent, std::string name, const std::string& caption);
  ~TMenuItem() override;
  std::string Caption() const;
  void SetEnabled(bool on);
  bool Enabled() const;
  TNotifyEvent OnClick;
  void Click();  // as the user choosing it: runs OnClick through the guard when enabled
  const std::vector<TMenuItem*>& Items() const { return items_; }
  QAction* Action() const { return action_; }
  QMenu* Menu() const { return menu_; }

 private:
  friend class TMainMenu;
  TMenuItem(std::string name, const std::string& caption);  // a top-level item
  void Attach(TMenuItem* child);
  void Triggered();
  std::string caption_;
  QAction* action_ = nullptr;
  QMenu* menu_ = nullptr;  // made when the first child is added
  std::vector<TMenuItem*> items_;
  bool separator_ = false;
};

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(std::string name);
  ~TMainMenu() override;
  TMenuItem* AddItem(std::string name, const std::string& caption);  // top-level submenu
  const std::vector<TMenuItem*>& Items() const { return items_; }
  QMenuBar* MenuBar() const { return bar_; }  // placed in a window by TForm::SetMenu

 private:
  std::vector<TMenuItem*> items_;
  QMenuBar* bar_ = nullptr;
};
