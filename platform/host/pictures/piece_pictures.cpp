/*
 * Runs the making of pictures from the request to the exit code, with the state in Run.
 * ChoosePictures must come before StartPictures, which reads the request's directory, and
 * PlanPictures before the first NextPicture, which forks the workers. In the parent that call
 * lasts until all outcomes are in and then gives false; in a worker it claims a piece, to be
 * answered by SavePicture or SkipPicture. Each process has its own copy of Run after the fork, so
 * failures are counted in the parent alone and reach it through ReportPiece.
 */
#include "platform/host/pictures/piece_pictures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/picture/piece_picture.h"
#include "platform/host/picture/png_texts.h"
#include "platform/host/picture/render_settings.h"
#include "platform/host/picture/vga_font_file.h"
#include "platform/host/pictures/output_file.h"
#include "platform/host/pictures/picture_jobs.h"
#include "platform/host/pictures/progress_line.h"
#include "platform/host/shared/host_process.h"
#include "platform/seam/piece_pictures.h"

namespace {

// A pack of more files than this shows its progress.
constexpr std::size_t ProgressAfter = 4;

class PictureFrontEnd final : public FrontEnd {
 public:
  std::uint64_t Now() override { return now_; }
  // Waiting costs no real time: the clock jumps to `until`, and never back, so at 500 a wait until
  // 700 gives 700 and one until 300 changes nothing.
  void WaitUntil(std::uint64_t until) override { now_ = std::max(now_, until); }
  // Nothing will ever be typed.
  void AwaitInput(InputReader) override { EndProgram(1); }
  void OutputPoint() override {}
  void Sound() override {}
  void Finish(int) override {}

 private:
  std::uint64_t now_ = 0;
};

struct PictureRun {
  bool chosen = false;
  PictureRequest request;
  VgaFont font;
  RenderOptions options;
  std::vector<std::string> names;
  // Set before the fork, so that a worker's later NextPicture calls do not start workers of their
  // own.
  bool started = false;
  // True only in a forked worker; it decides who claims pieces and who writes the summary.
  bool worker = false;
  std::size_t failed = 0, skipped = 0;
};

PictureRun Run;

// A worker's message may already begin with the program's name, which the parent puts in front
// again: "prog: no room" becomes "no room".
std::string WithoutProgramName(const std::string& why) {
  const std::string prefix = std::string(ProgramName()) + ": ";
  return why.starts_with(prefix) ? why.substr(prefix.size()) : why;
}

// The piece's own extension stays, so "ART/PIECE.ANS" goes to "ART/PIECE.ANS.png"; a file asked
// for by name is used as it is.
std::string OutputName(std::size_t index) {
  return Run.request.file.empty() ? SafeOutputName(Run.names[index]) + ".png" : Run.request.file;
}

void StartWorkers() {
  Run.started = true;
  const std::size_t count = Run.names.size();
  const bool terminal = !Run.request.quiet && ::isatty(STDERR_FILENO);
  ProgressLine progress(count);
  // Four pieces show no bar, five do, if standard error is a terminal and the run is not quiet.
  const bool showProgress = terminal && count > ProgressAfter;
  std::size_t lastReported = 0;
  const JobReports reports{
      [&](std::size_t index, PieceOutcome outcome, const std::string& why) {
        lastReported = index;
        // The one picture -o asks for is the run's whole work: a file that
        // is not art fails it (docs/quirks.md).
        const bool unmade = outcome == PieceOutcome::Skipped && !Run.request.file.empty();
        if (outcome == PieceOutcome::Skipped && !unmade) ++Run.skipped;
        if (outcome != PieceOutcome::Failed && !unmade) return;
        ++Run.failed;
        if (Run.request.quiet) return;
        // The bar has no new line after it, so the message would otherwise be written onto its
        // end.
        progress.Clear();
        WriteErrorLine(std::string(ProgramName()) + ": " + Run.names[index] + ": " +
                       (unmade ? std::string("not art, so no picture") : WithoutProgramName(why)));
      },
      [&](std::size_t finished) {
        // Names the piece after the last one reported: after index 4 it shows names[5], and after
        // the last piece it stays on the last name.
        if (showProgress) progress.Show(finished, Run.names[std::min(lastReported + 1, count - 1)]);
      }};
  int jobs = Run.request.jobs;
  // hardware_concurrency may give 0 when the number is not known, and at least one worker is
  // needed.
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  Run.worker = RunJobs(count, jobs, reports);
  // A worker leaves here to draw; the summary belongs to the parent, which has the counts.
  if (Run.worker) return;
  progress.Clear();
  if (terminal)
    WriteErrorLine(std::string(ProgramName()) + ": " +
                   std::to_string(count - Run.failed - Run.skipped) + " written, " +
                   std::to_string(Run.failed) + " failed, " + std::to_string(Run.skipped) +
                   " not art");
}

}  // namespace

std::unique_ptr<FrontEnd> StartPictures(const char* programName) {
  std::string problem;
  const std::optional<RenderOptions> options =
      ChooseRenderOptions(std::getenv("KRV_FONT_WIDTH"), problem);
  // RefuseStart does not return, so the options below are there to be read; the same goes for the
  // font.
  if (!options) RefuseStart(programName, problem);
  Run.options = *options;
  const std::optional<VgaFont> font = LoadVgaFont(VgaFontPath(), problem);
  if (!font) RefuseStart(programName, "pictures need the console font " + problem);
  Run.font = *font;
  if (!Run.request.directory.empty()) {
    // The directory is made if it is missing, so that a pack goes into a
    // new one; one that cannot be is the whole run's failure
    // (docs/quirks.md).
    if (::mkdir(Run.request.directory.c_str(), 0777) != 0 && errno != EEXIST)
      RefuseStart(programName, "cannot make the folder \"" + Run.request.directory +
                                   "\" for the pictures (" + std::strerror(errno) + ")");
  }
  return std::make_unique<PictureFrontEnd>();
}

void ChoosePictures(const PictureRequest& request) {
  Run.chosen = true;
  Run.request = request;
}

bool PicturesChosen() { return Run.chosen; }

void PlanPictures(const std::vector<std::string>& names) { Run.names = names; }

// The parent's first call returns false only when the whole run is over, since Run.worker stays
// false there.
bool NextPicture(std::size_t& index) {
  if (!Run.started) StartWorkers();
  return Run.worker && ClaimPiece(index);
}

void SavePicture(std::size_t index, const PieceCells& cells, const PieceTexts& texts) {
  // In the font, height, spacing and shape the piece is shown in.
  PieceLook look = ShownPieceLook(Run.options);
  look.blinkShown = !Run.request.blinkHidden;
  look.scale = Run.request.scale;
  look.thumbnailWidth = Run.request.thumbnailWidth;
  const auto chunks = PngTextChunks(texts);

  std::string problem;
  OutputFile file;
  // The steps stop at the first that fails, which leaves its reason in `problem`; without Commit
  // the file is not put in place.
  const bool written = file.Open(Run.request.file.empty() ? &Run.request.directory : nullptr,
                                 OutputName(index), problem) &&
                       WritePiecePng(Run.font, look, cells, chunks, file.Descriptor(), problem) &&
                       file.Commit(problem);
  ReportPiece(index, written ? PieceOutcome::Written : PieceOutcome::Failed, problem);
}

void SkipPicture(std::size_t index) { ReportPiece(index, PieceOutcome::Skipped, ""); }

// A terminal or a window has no way to ask for the picture.
void OfferPicture(const std::string&, const PieceCells&, const PieceTexts&) {}

void WithdrawPicture() {}

// Skipped pieces do not make the run fail, except the single one counted in failed. A worker gives
// 0, as its failures are told by record.
int PicturesExitCode() { return Run.worker || Run.failed == 0 ? 0 : 1; }
