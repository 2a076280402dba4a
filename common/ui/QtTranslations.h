#pragma once

// Loads Qt's own Russian texts (standard buttons and dialogs: "Да", "Нет", "Отмена") from the
// Qt translations of the system; true when they were found.
bool installQtTranslations();
