/*
 * Acts on the current entry: a file, or a directory where those may be returned, leaves its path
 * in PickedName; any other directory is opened in its place.
 */
#include "packview/picker/entry_list.h"
#include "packview/picker/picker.h"
#include "packview/picker/picker_keys.h"
#include "packview/picker/picker_open.h"
#include "packview/picker/picker_paths.h"
#include "packview/picker/picker_state.h"

bool ChooseEntry() {
  const PickerText name = EntryFileName(Pick.Current);
  if (!IsDirectory(EntryAt(Pick.Current)->Attributes)) {
    Pick.PickedName = Pick.Directory;
    Pick.PickedName.Append(name.View());
    return true;
  }
  Pick.Directory = name == ".." ? ParentDirectory(Pick.Directory) : SubdirectoryPath(name);
  if (PickerConfig.ReturnDirectories) {
    Pick.PickedName = StripBackslash(Pick.Directory);
    return true;
  }
  // ScanPass refills a Head it finds, cutting off the nodes behind it.
  FreeEntries();
  OpenDirectory();
  return false;
}
