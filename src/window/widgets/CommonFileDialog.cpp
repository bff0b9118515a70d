/*
 * Show asks the prompts for an open or save name, using the stored filter, folder and name.
 */
#include "CommonFileDialog.h"

#include "UiPrompts.h"

bool CommonFileDialog::Show(IUiPrompts& prompts)
{
    const FileDialogRequest request{filter_, initialFolder_, fileName_};
    const std::optional<QString> chosen = mode_ == Mode::Open ? prompts.AskOpenFileName(request)
                                                              : prompts.AskSaveFileName(request);
    // Nullopt means cancelled; fileName_ keeps its previous value.
    if (!chosen)
        return false;
    fileName_ = *chosen;
    return true;
}
