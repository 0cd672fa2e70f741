/*
 * Supplies only the shown flag; the rest comes from TutorialBase.
 */
#include "game/play/TutorialHint.h"

#include "shell/storage/UserStorage.h"

void TutorialHint::CheckTutorialPlaying() { UserStorage::SetHintTutorial(true); }
