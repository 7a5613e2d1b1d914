// The object model reaching up into the reader: the layer check refuses it.
#include "sax/DocumentBuilder.h"
