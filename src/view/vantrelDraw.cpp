#include "vantrelView.h"
