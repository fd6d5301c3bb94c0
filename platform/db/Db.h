#pragma once
// The whole data layer in one include.
#include "platform/db/AdoEnums.h"
#include "platform/db/ComError.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSetGuard.h"
#include "platform/db/Decimal.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"
#include "platform/db/DataVersion.h"
