#include "app/ErrorGuard.h"

#include <exception>

#include "app/Prompts.h"
#include "platform/SysUtils.h"

namespace talvo::ui {

void guarded(Prompts& prompts, QWidget* main, const std::function<void()>& command) {
  try {
    command();
  } catch (const Exception& e) {
    prompts.showError(e.Message(), dialogParent(main));
  } catch (const std::exception& e) {
    prompts.showError(e.what(), dialogParent(main));
  } catch (...) {
    prompts.showError("Unknown exception", dialogParent(main));
  }
}

}  // namespace talvo::ui
