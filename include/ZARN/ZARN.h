#pragma once

// Everything that a host compiles against.

#include <ZARN/BAC.h>
#include <ZARN/Exports.h>
#include <ZARN/ICAKeysGenerator.h>
#include <ZARN/ICPCRL.h>
#include <ZARN/ICPCRLProperties.h>
#include <ZARN/ICPCertificate.h>
#include <ZARN/ICPCertificateAuthority.h>
#include <ZARN/ICPCertificateNames.h>
#include <ZARN/ICPCertificateProperties.h>
#include <ZARN/ICPCertificateRequest.h>
#include <ZARN/ICPCertificatesList.h>
#include <ZARN/ICPCertificatesStore.h>
#include <ZARN/ICPPerformer.h>
#include <ZARN/ICPPrivateKey.h>
#include <ZARN/ICVCertificate.h>
#include <ZARN/ICVCertificateAuthority.h>
#include <ZARN/ICVCertificateProperties.h>
#include <ZARN/ICVCertificateRequest.h>
#include <ZARN/ICVCertificatesList.h>
#include <ZARN/ICVCertificatesStore.h>
#include <ZARN/IChipAuthentication.h>
#include <ZARN/IEACEphemeralKeys.h>
#include <ZARN/IEACEphemeralParameters.h>
#include <ZARN/ILDSSecurityObject.h>
#include <ZARN/IPACE.h>
#include <ZARN/IPACEKeysGenerator.h>
#include <ZARN/ISIDataGroup.h>
#include <ZARN/ISOD.h>
#include <ZARN/ITerminalAuthentication.h>
#include <ZARN/IZARN.h>
#include <ZARN/SecureMessaging.h>
