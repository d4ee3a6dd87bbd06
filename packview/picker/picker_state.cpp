/*
 * Holds the one record that the picker's modules share.
 */
#include "packview/picker/picker_state.h"

PickerState Pick;
