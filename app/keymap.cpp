#include "app/keymap.h"

#include "input/inputmanager.h"

namespace
{
// (action, key) pairs; several actions share Z, X, K, M and Escape.
const tUINT32 kDefaultKeyMap[] = {
    1,  32, // space
    24, 96, // '`'
    2,  90, // 'Z'
    3,  88, // 'X'
    22, 90, // 'Z'
    23, 88, // 'X'
    4,  49, // '1'
    5,  50, // '2'
    6,  75, // 'K'
    7,  77, // 'M'
    13, 90, // 'Z'
    12, 88, // 'X'
    10, 75, // 'K'
    11, 77, // 'M'
    8,  27, // Escape
    9,  27, // Escape
};
}

void setDefaultKeyMap()
{
    CTAVInputManager* input = CTAVInputManager::get();
    input->clearBindings();
    input->bindKeys(kDefaultKeyMap, sizeof(kDefaultKeyMap) / (2 * sizeof(kDefaultKeyMap[0])));
}
