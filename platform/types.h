// The value types for the layers above the backend; they live with the backend, whose
// renderer takes them.
#pragma once
#include "platform/sys/types.h"
