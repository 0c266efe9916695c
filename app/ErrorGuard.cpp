/*
 * Runs a command and turns whatever it throws into an error box, so that no exception travels on
 * into the caller.
 */
#include "app/ErrorGuard.h"

#include <QCoreApplication>
#include <exception>

#include "app/Prompts.h"
#include "app/RecordWords.h"
#include "records/PuzzleFile.h"
#include "records/RecordText.h"

using namespace talvo::records;

namespace talvo::ui {

void guarded(Prompts& prompts, QWidget* main, const std::function<void()>& command) {
  // Handlers are tried in order: the two errors with their own wording stand before the general
  // one, and the last takes anything that is not a std::exception.
  try {
    command();
  } catch (const RecordError& e) {
    prompts.showError(recordErrorText(e), dialogParent(main));
  } catch (const PuzzleFileError& e) {
    prompts.showError(puzzleFileErrorText(e), dialogParent(main));
  } catch (const std::exception& e) {
    prompts.showError(QString::fromStdString(e.what()), dialogParent(main));
  } catch (...) {
    prompts.showError(QCoreApplication::translate("ErrorGuard", "Unknown exception"), dialogParent(main));
  }
}

}  // namespace talvo::ui
