#pragma once
#include "dom/interfaces/INode.h"
