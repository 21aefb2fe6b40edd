#include "app/AppConstants.h"
