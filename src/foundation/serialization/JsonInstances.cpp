// The JSON library's classes that Json.h declares compiled here.
#include "foundation/serialization/Json.h"

CR_JSON_INSTANCES()
