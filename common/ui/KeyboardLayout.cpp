#include "ui/KeyboardLayout.h"
