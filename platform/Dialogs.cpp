#include "Dialogs.h"
#include "QtSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <memory>

#include "Forms.h"

using platform_detail::Q;

namespace {

std::deque<std::optional<std::string>>& Answers() {
  static std::deque<std::optional<std::string>> answers;
  return answers;
}

std::deque<std::function<void(QWidget&)>>& DialogActions() {
  static std::deque<std::function<void(QWidget&)>> actions;
  return actions;
}

const TFileDialog*& Last() {
  static const TFileDialog* last = nullptr;
  return last;
}

// What the program remembers between runs: the folder a file was last chosen in.
const QString kLastFolderKey = QStringLiteral("FileDialogs/LastFolder");

std::unique_ptr<QSettings> Settings() {
  return std::make_unique<QSettings>(QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-puzzle"));
}

void RememberFolderOf(const std::string& file) {
  Settings()->setValue(kLastFolderKey, QFileInfo(Q(file)).absolutePath());
}


std::vector<std::string> SplitBars(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = s.find('|', start);
    parts.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

// Qt's own file dialog (not the desktop's, so that its texts are Qt's, in Japanese), which
// refuses a file in a folder that does not exist when the path must exist.
class FileDialog : public QFileDialog {
 public:
  FileDialog(QWidget* parent, const QString& title, bool pathMustExist)
      : QFileDialog(parent, title), pathMustExist_(pathMustExist) {
    setOption(QFileDialog::DontUseNativeDialog);
  }

  void accept() override {
    if (pathMustExist_ && acceptMode() == AcceptSave && !FolderExists()) return;
    QFileDialog::accept();
  }

 private:
  // Qt's own message for a folder it cannot find, in Qt's own (translated) words.
  bool FolderExists() {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return true;
    const QFileInfo file(files.front());
    if (file.isDir() || file.absoluteDir().exists()) return true;
    const QString message = QCoreApplication::translate(
        "QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.");
    QMessageBox::warning(this, windowTitle(), message.arg(QDir::toNativeSeparators(file.absolutePath())));
    return false;
  }

  bool pathMustExist_;
};

}  // namespace

// "name|pattern|name|pattern" becomes Qt's "name (patterns)" entries. Patterns are separated
// by ";" there and by spaces here; "*.*" means every file, also one without a dot. A name
// that already ends with its patterns in parentheses is used as it is.
std::vector<std::string> FileDialogNameFilters(const std::string& filter) {
  std::vector<std::string> out;
  if (filter.empty()) return out;
  const std::vector<std::string> parts = SplitBars(filter);
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    const std::string& name = parts[i];
    const std::string pattern = i + 1 < parts.size() ? parts[i + 1] : std::string("*");
    QStringList patterns;
    for (const QString& p : Q(pattern).split(';', Qt::SkipEmptyParts)) {
      const QString t = p.trimmed();
      patterns << (t == QLatin1String("*.*") ? QStringLiteral("*") : t);
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    const QString joined = patterns.join(' ');
    QString qname = Q(name);
    // "Text(*.txt;*.rtf)" names its patterns as the filter does; Qt wants them spaced.
    const QString listed = '(' + Q(pattern) + ')';
    if (Q(pattern).contains(';') && qname.endsWith(listed))
      qname = qname.left(qname.size() - listed.size()) + '(' + joined + ')';
    if (qname.endsWith('(' + joined + ')'))
      out.push_back(qname.toStdString());
    else
      out.push_back((qname + QStringLiteral(" (") + joined + ')').toStdString());
  }
  return out;
}

const char* const kBuildTreeMark = "talvo-build-tree";

// No folder of the build machine is compiled in: a program moved with its prefix, or staged
// under DESTDIR, still finds its samples, and the source tree is known only from the mark
// the build leaves beside its own programs.
std::string SamplesFolderFor(const std::string& programFolder) {
  const QDir program(QString::fromStdString(programFolder));
  QStringList candidates;
  // A build-tree run keeps to its own tree, whatever is installed.
  QFile mark(program.absoluteFilePath(QString::fromLatin1(kBuildTreeMark)));
  if (mark.open(QIODevice::ReadOnly)) {
    const QString line = QString::fromUtf8(mark.readLine()).trimmed();
    if (!line.isEmpty()) candidates << line;
  }
  candidates << program.absoluteFilePath(QStringLiteral(TALVO_SAMPLES_FROM_PROGRAM))
             << QStringLiteral(TALVO_INSTALLED_SAMPLES_DIR);
  for (const QString& folder : candidates)
    if (QFileInfo(folder).isDir()) return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()).toStdString();
  return {};
}

std::string SamplesFolder() { return SamplesFolderFor(QCoreApplication::applicationDirPath().toStdString()); }

std::string TFileDialog::StartFolder() const {
  const QString last = Settings()->value(kLastFolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last.toStdString();
  if (!IsSave() && !SamplesFolder().empty()) return SamplesFolder();
  return QDir::homePath().toStdString();
}

void TFileDialog::ForgetLastFolder() { Settings()->remove(kLastFolderKey); }

std::string WithDefaultExt(const std::string& path, const std::string& ext) {
  std::string e = ext;
  if (!e.empty() && e[0] == '.') e.erase(0, 1);
  if (e.empty()) return path;
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name.find('.') != std::string::npos) return path;
  return path + "." + e;
}

TFileDialog::~TFileDialog() {
  if (Last() == this) Last() = nullptr;
}

bool TFileDialog::Execute() {
  Last() = this;
  if (!Answers().empty()) {
    std::optional<std::string> answer = std::move(Answers().front());
    Answers().pop_front();
    if (!answer) return false;
    FileName = WithDefaultExt(*answer, DefaultExt);
    RememberFolderOf(FileName);
    return true;
  }

  FileDialog dialog(platform_detail::DialogParent(), Q(Title), Options & ofPathMustExist);
  if (IsSave()) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!(Options & ofOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((Options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                   : QFileDialog::AnyFile);
  }
  QStringList filters;
  for (const std::string& f : FileDialogNameFilters(Filter)) filters << Q(f);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
  }
  if (!DefaultExt.empty()) dialog.setDefaultSuffix(Q(DefaultExt));
  dialog.setDirectory(Q(StartFolder()));
  if (!FileName.empty()) dialog.selectFile(QFileInfo(Q(FileName)).fileName());

  QTimer actionTimer;
  if (!DialogActions().empty()) {
    auto action = std::move(DialogActions().front());
    DialogActions().pop_front();
    actionTimer.setSingleShot(true);
    QObject::connect(&actionTimer, &QTimer::timeout, &actionTimer,
                     [&dialog, action = std::move(action)] {
                       if (Application)
                         Application->Guard([&] { action(dialog); });
                       else
                         action(dialog);
                       if (dialog.isVisible()) dialog.reject();
                     });
    actionTimer.start(0);
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return false;
  FileName = WithDefaultExt(files.front().toStdString(), DefaultExt);
  RememberFolderOf(FileName);
  return true;
}

void TFileDialog::QueueAnswer(std::optional<std::string> path) {
  Answers().push_back(std::move(path));
}
int TFileDialog::PendingAnswers() { return static_cast<int>(Answers().size()); }

void TFileDialog::QueueDialogAction(std::function<void(QWidget& dialog)> action) {
  DialogActions().push_back(std::move(action));
}
int TFileDialog::PendingDialogActions() { return static_cast<int>(DialogActions().size()); }

void TFileDialog::ClearQueues() {
  Answers().clear();
  DialogActions().clear();
}

const TFileDialog* TFileDialog::LastExecuted() { return Last(); }
