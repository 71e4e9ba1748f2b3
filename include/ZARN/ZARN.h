#pragma once

// Everything that a host compiles against.

#include <ZARN/BAC.h>
#include <ZARN/Exports.h>
#include <ZARN/ICAKeysGenerator.h>
#include <ZARN/ICPPerformer.h>
#include <ZARN/ICPPrivateKey.h>
#include <ZARN/IChipAuthentication.h>
#include <ZARN/IEACEphemeralKeys.h>
#include <ZARN/IEACEphemeralParameters.h>
#include <ZARN/IPACE.h>
#include <ZARN/IPACEKeysGenerator.h>
#include <ZARN/ITerminalAuthentication.h>
#include <ZARN/IZARN.h>
#include <ZARN/SecureMessaging.h>
