#include "appgen/menu.h"

#include "appgen/forms.h"
#include "appgen/palette_fades.h"
#include "appgen/screen_images.h"
#include "platform/pc/text_console.h"

std::uint8_t MenuChoice;

void StartMenu() { MenuChoice = 0; }

void ShowMenu() {
  CopyScreenImage(MenuScreen);
  FadeToSaved();
}

// Any other byte shows the menu again. An extended key is two bytes, 0 and
// its scan code, and the scan code is taken as the next choice like a typed
// byte, so a scan code of "1" to "4" chooses too (docs/quirks.md).
void MenuLoop() {
  while (MenuChoice != '4') {
    FadeToBlack();
    ShowMenu();
    MenuChoice = AwaitKey();
    if (MenuChoice == '1') {
      FadeToBlack();
      RunArtistForm();
    }
    if (MenuChoice == '2') {
      FadeToBlack();
      RunSiteForm();
    }
    if (MenuChoice == '3') {
      FadeToBlack();
      RunRequestForm();
    }
  }
}
