#include "app/ErrorGuard.h"

#include <exception>

#include "app/Prompts.h"
#include "app/ShownMessage.h"
#include "records/RecordText.h"

using namespace talvo::records;

namespace talvo::ui {

void guarded(Prompts& prompts, QWidget* main, const std::function<void()>& command) {
  try {
    command();
  } catch (const UserError& e) {
    prompts.showError(QString::fromStdString(shownMessage(e.message())), dialogParent(main));
  } catch (const std::exception& e) {
    prompts.showError(QString::fromStdString(shownMessage(e.what())), dialogParent(main));
  } catch (...) {
    prompts.showError(QString::fromStdString(shownMessage("Unknown exception")), dialogParent(main));
  }
}

}  // namespace talvo::ui
