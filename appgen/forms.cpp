#include "appgen/forms.h"

#include <array>

#include "appgen/application_file.h"
#include "appgen/field_editor.h"
#include "appgen/form_tables.h"
#include "appgen/palette_fades.h"

namespace {

// Fields in table order, each once, with no way back; Esc in any of them
// drops every answer and leaves the file as it was.
void RunForm(const ApplicationForm& form) {
  CopyScreenImage(form.screen);
  FadeToSaved();

  std::array<CountedString<255>, MostFields> answers;
  bool aborted = false;
  bool finished = false;
  std::size_t counter = 0;
  while (!aborted && !finished) {
    ++counter;
    if (counter <= form.fields.size()) {
      const FormField& field = form.fields[counter - 1];
      EditField(answers[counter - 1], field.leaderColour, field.column, field.row, field.length,
                aborted);
    } else {
      finished = true;
    }
  }
  if (aborted) return;

  WriteApplicationFile(form, answers);
  // No message confirms the write (docs/quirks.md).
}

}  // namespace

void RunArtistForm() { RunForm(ArtistForm); }
void RunSiteForm() { RunForm(SiteForm); }
void RunRequestForm() { RunForm(RequestForm); }
