/*
 * Holds the built-in domain parameters as a constant table and hands it out as a span. A row
 * consists of a family tag, \"FF\" or \"EC\", a name and an armoured text; nothing here parses the
 * text, so a mistyped character still compiles and shows up only where the text is used. Adjacent
 * string literals join without a separator, so the BEGIN marker, the Base64 and the END marker
 * form one line, and a reader of these texts cannot rely on line breaks. The table is constexpr,
 * so it needs no initialisation at run time and is ready for code that runs before main.
 */
#include "Common/Runtime/DefaultGroupTexts.h"

namespace ZARNBase {
namespace {

// The numbers are those of the standard named above each row.
// "X942 PARAMETERS" is ANSI X9.42 DomainParameters with p, g and q alone; every group but that of RFC 5114 has the
// generator 2 and q = (p - 1) / 2. "EC PARAMETERS" is the explicit ECParameters of SEC 1 over a prime field, without
// the seed: version 1, p, a and b as many bytes long as p, the uncompressed base point, the order and the cofactor.
constexpr NamedDomainText Texts[] = {
    // RFC 2409, 6.1
    {"FF", "MODP/IETF/768",
     "-----BEGIN X942 PARAMETERS-----"
     "MIHIAmEA///////////JD9qiIWjCNMTGYouA3BzRKQJOCIpnzHQCC76mOxObIlFKCHmONATd75UZs806QxswKwpt8l8UN0/hNW1tUcJF"
     "5IW1dmJefsb0TELppjo2IP//////////AgECAmB//////////+SH7VEQtGEaYmMxRcBuDmiUgScERTPmOgEF31Mdic2RKKUEPMcaAm73"
     "yozZ5p0hjZgVhTb5L4obp/Catrao4SLyQtq7MS8/Y3omIXTTHRsQf/////////8="
     "-----END X942 PARAMETERS-----"},
    // RFC 2409, 6.2
    {"FF", "MODP/IETF/1024",
     "-----BEGIN X942 PARAMETERS-----"
     "MIIBCgKBgQD//////////8kP2qIhaMI0xMZii4DcHNEpAk4IimfMdAILvqY7E5siUUoIeY40BN3vlRmzzTpDGzArCm3yXxQ3T+E1bW1R"
     "wkXkhbV2Yl5+xvRMQummN+1rC/9ctvQGt+3uOGv7Womfpa6fJBF8Sx/mSShmUezmU4H//////////wIBAgKBgH//////////5IftURC0"
     "YRpiYzFFwG4OaJSBJwRFM+Y6AQXfUx2JzZEopQQ8xxoCbvfKjNnmnSGNmBWFNvkvihun8Jq2tqjhIvJC2rsxLz9jeiYhdNMb9rWF/65b"
     "egNb9vccNf2tRM/S10+SCL4lj/MklDMo9nMpwP//////////"
     "-----END X942 PARAMETERS-----"},
    // RFC 5114, 2.1
    {"FF", "MODP/BSI/1024",
     "-----BEGIN X942 PARAMETERS-----"
     "MIIBHwKBgQCxC4+WoIDgHd6S3l6uXVTsUsmfvPsGo8aaap3KUtI7YWBz4oZ1oj0YmDjvHi7mUsAT7LSuqQYRIySXXDzUm4O/rMvdfZDE"
     "vXCYSI6cIZpzck7/1vrlZEc4+qMaT/VbzMChUa9fDci0vUW/N982XBpl5oz9p21NpwjfH7K8LkpDcQKBgQCk0cvVw/00EmdlpELvuZkF"
     "+BBN0lisUH/WQGz/FCZtMSZv6h5cQVZLd35pD1UE8hMWAhe0sBuIal6RVH+eJ0n01/vX07mpLuGQnQ0iY/gKdqaiTAh6CR9THb8KAWm2"
     "oorWYqTRjnOvoy13nVkY0IvIhY9Nzvl8KiSFXm7rIrOy5QIVAPUYqoeBqN8nirpOfWS3y51JRiNT"
     "-----END X942 PARAMETERS-----"},
    // RFC 3526, 2
    {"FF", "MODP/IETF/1536",
     "-----BEGIN X942 PARAMETERS-----"
     "MIIBigKBwQD//////////8kP2qIhaMI0xMZii4DcHNEpAk4IimfMdAILvqY7E5siUUoIeY40BN3vlRmzzTpDGzArCm3yXxQ3T+E1bW1R"
     "wkXkhbV2Yl5+xvRMQummN+1rC/9ctvQGt+3uOGv7Womfpa6fJBF8Sx/mSShmUezkWz3CAHy4oWO/BZjaSDYcVdOaaRY/qP0kz1+DZV0j"
     "3KOtlhxi81YghVK7ntUpB3CWlm1nDDVOSryYBPF0bAjKI3Mn//////////8CAQICgcB//////////+SH7VEQtGEaYmMxRcBuDmiUgScE"
     "RTPmOgEF31Mdic2RKKUEPMcaAm73yozZ5p0hjZgVhTb5L4obp/Catrao4SLyQtq7MS8/Y3omIXTTG/a1hf+uW3oDW/b3HDX9rUTP0tdP"
     "kgi+JY/zJJQzKPZyLZ7hAD5cULHfgsxtJBsOKunNNIsf1H6SZ6/Bsq6R7lHWyw4xeasQQqldz2qUg7hLSzazhhqnJV5MAni6NgRlEbmT"
     "//////////8="
     "-----END X942 PARAMETERS-----"},
    // RFC 3526, 3
    {"FF", "MODP/IETF/2048",
     "-----BEGIN X942 PARAMETERS-----"
     "MIICDAKCAQEA///////////JD9qiIWjCNMTGYouA3BzRKQJOCIpnzHQCC76mOxObIlFKCHmONATd75UZs806QxswKwpt8l8UN0/hNW1t"
     "UcJF5IW1dmJefsb0TELppjftawv/XLb0Brft7jhr+1qJn6WunyQRfEsf5kkoZlHs5Fs9wgB8uKFjvwWY2kg2HFXTmmkWP6j9JM9fg2Vd"
     "I9yjrZYcYvNWIIVSu57VKQdwlpZtZww1Tkq8mATxdGwIyhghfDKQXkYuNs474553LBgOhgObJ4Oi7Aeij7XFXfBvTFLJ3ivL9pVYFxg5"
     "lUl86pVq5RXSJhiY+gUQFXKOWoqsqmj//////////wIBAgKCAQB//////////+SH7VEQtGEaYmMxRcBuDmiUgScERTPmOgEF31Mdic2R"
     "KKUEPMcaAm73yozZ5p0hjZgVhTb5L4obp/Catrao4SLyQtq7MS8/Y3omIXTTG/a1hf+uW3oDW/b3HDX9rUTP0tdPkgi+JY/zJJQzKPZy"
     "LZ7hAD5cULHfgsxtJBsOKunNNIsf1H6SZ6/Bsq6R7lHWyw4xeasQQqldz2qUg7hLSzazhhqnJV5MAni6NgRlDBC+GUgvIxcbZx3xzzuW"
     "DAdDAc2TwdF2A9FH2uKu+DemKWTvFeX7SqwLjBzKpL51SrVyiukTDEx9AogKuUctRVZVNH//////////"
     "-----END X942 PARAMETERS-----"},
    // RFC 3526, 4
    {"FF", "MODP/IETF/3072",
     "-----BEGIN X942 PARAMETERS-----"
     "MIIDDAKCAYEA///////////JD9qiIWjCNMTGYouA3BzRKQJOCIpnzHQCC76mOxObIlFKCHmONATd75UZs806QxswKwpt8l8UN0/hNW1t"
     "UcJF5IW1dmJefsb0TELppjftawv/XLb0Brft7jhr+1qJn6WunyQRfEsf5kkoZlHs5Fs9wgB8uKFjvwWY2kg2HFXTmmkWP6j9JM9fg2Vd"
     "I9yjrZYcYvNWIIVSu57VKQdwlpZtZww1Tkq8mATxdGwIyhghfDKQXkYuNs474553LBgOhgObJ4Oi7Aeij7XFXfBvTFLJ3ivL9pVYFxg5"
     "lUl86pVq5RXSJhiY+gUQFXKOWoqqxC2tMxcNBFB6M6hVIavfHLpk7PuFBFjb7wqK6nFXXQYMfbOXD4Wm4eTHq/WujNsJM9cejJTgSiVh"
     "nc7j0iYa0u5r8S/6BtmKCGTYdgJzPshqZFIfKxgXeyAMu+EXV3phXWx3CYjAutlG4gjiT6B05asxQ9tb/OD9EI5LgtEgqTrSyv//////"
     "////AgECAoIBgH//////////5IftURC0YRpiYzFFwG4OaJSBJwRFM+Y6AQXfUx2JzZEopQQ8xxoCbvfKjNnmnSGNmBWFNvkvihun8Jq2"
     "tqjhIvJC2rsxLz9jeiYhdNMb9rWF/65begNb9vccNf2tRM/S10+SCL4lj/MklDMo9nItnuEAPlxQsd+CzG0kGw4q6c00ix/UfpJnr8Gy"
     "rpHuUdbLDjF5qxBCqV3PapSDuEtLNrOGGqclXkwCeLo2BGUMEL4ZSC8jFxtnHfHPO5YMB0MBzZPB0XYD0Ufa4q74N6YpZO8V5ftKrAuM"
     "HMqkvnVKtXKK6RMMTH0CiAq5Ry1FVWIW1pmLhoIoPRnUKpDV745dMnZ9woIsbfeFRXU4q66DBj7Zy4fC03DyY9X610ZthJnrj0ZKcCUS"
     "sM7ncekTDWl3NfiX/QNsxQQybDsBOZ9kNTIpD5WMC72QBl3wi6u9MK62O4TEYF1so3EEcSfQOnLVmKHtrf5wfohHJcFokFSdaWV/////"
     "/////w=="
     "-----END X942 PARAMETERS-----"},
    // RFC 3526, 5
    {"FF", "MODP/IETF/4096",
     "-----BEGIN X942 PARAMETERS-----"
     "MIIEDAKCAgEA///////////JD9qiIWjCNMTGYouA3BzRKQJOCIpnzHQCC76mOxObIlFKCHmONATd75UZs806QxswKwpt8l8UN0/hNW1t"
     "UcJF5IW1dmJefsb0TELppjftawv/XLb0Brft7jhr+1qJn6WunyQRfEsf5kkoZlHs5Fs9wgB8uKFjvwWY2kg2HFXTmmkWP6j9JM9fg2Vd"
     "I9yjrZYcYvNWIIVSu57VKQdwlpZtZww1Tkq8mATxdGwIyhghfDKQXkYuNs474553LBgOhgObJ4Oi7Aeij7XFXfBvTFLJ3ivL9pVYFxg5"
     "lUl86pVq5RXSJhiY+gUQFXKOWoqqxC2tMxcNBFB6M6hVIavfHLpk7PuFBFjb7wqK6nFXXQYMfbOXD4Wm4eTHq/WujNsJM9cejJTgSiVh"
     "nc7j0iYa0u5r8S/6BtmKCGTYdgJzPshqZFIfKxgXeyAMu+EXV3phXWx3CYjAutlG4gjiT6B05asxQ9tb/OD9EI5LgtEgqSEIARpyPBKn"
     "h+bXiHGaEL26WyaZwycYavTiPBqUaDS2FQvaJYPpyirUTOjbu8LbBN6O+S6O/BQfvsqmKHxZR05rwF2ZspZPoJDDoiM7oYZRW+ftH2Ep"
     "cM7i16+4G912IXBIHNAGkSfVsFqpk7TqmI2P3cGG/7fckKbAj030Nck0BjGZ//////////8CAQICggIAf//////////kh+1RELRhGmJj"
     "MUXAbg5olIEnBEUz5joBBd9THYnNkSilBDzHGgJu98qM2eadIY2YFYU2+S+KG6fwmra2qOEi8kLauzEvP2N6JiF00xv2tYX/rlt6A1v2"
     "9xw1/a1Ez9LXT5IIviWP8ySUMyj2ci2e4QA+XFCx34LMbSQbDirpzTSLH9R+kmevwbKuke5R1ssOMXmrEEKpXc9qlIO4S0s2s4YapyVe"
     "TAJ4ujYEZQwQvhlILyMXG2cd8c87lgwHQwHNk8HRdgPRR9rirvg3pilk7xXl+0qsC4wcyqS+dUq1corpEwxMfQKICrlHLUVVYhbWmYuG"
     "gig9GdQqkNXvjl0ydn3Cgixt94VFdTirroMGPtnLh8LTcPJj1frXRm2EmeuPRkpwJRKwzudx6RMNaXc1+Jf9A2zFBDJsOwE5n2Q1MikP"
     "lYwLvZAGXfCLq70wrrY7hMRgXWyjcQRxJ9A6ctWYoe2t/nB+iEclwWiQVJCEAI05HglTw/NrxDjNCF7dLZNM4ZOMNXpxHg1KNBpbCoXt"
     "EsH05RVqJnRt3eFtgm9HfJdHfgoP32VTFD4so6c14C7M2Usn0Ehh0RGd0MMorfP2j7CUuGdxa9fcDe67ELgkDmgDSJPq2C1Uydp1TEbH"
     "7uDDf9vuSFNgR6b6GuSaAxjM//////////8="
     "-----END X942 PARAMETERS-----"},
    // RFC 3526, 6
    {"FF", "MODP/IETF/6144",
     "-----BEGIN X942 PARAMETERS-----"
     "MIIGDAKCAwEA///////////JD9qiIWjCNMTGYouA3BzRKQJOCIpnzHQCC76mOxObIlFKCHmONATd75UZs806QxswKwpt8l8UN0/hNW1t"
     "UcJF5IW1dmJefsb0TELppjftawv/XLb0Brft7jhr+1qJn6WunyQRfEsf5kkoZlHs5Fs9wgB8uKFjvwWY2kg2HFXTmmkWP6j9JM9fg2Vd"
     "I9yjrZYcYvNWIIVSu57VKQdwlpZtZww1Tkq8mATxdGwIyhghfDKQXkYuNs474553LBgOhgObJ4Oi7Aeij7XFXfBvTFLJ3ivL9pVYFxg5"
     "lUl86pVq5RXSJhiY+gUQFXKOWoqqxC2tMxcNBFB6M6hVIavfHLpk7PuFBFjb7wqK6nFXXQYMfbOXD4Wm4eTHq/WujNsJM9cejJTgSiVh"
     "nc7j0iYa0u5r8S/6BtmKCGTYdgJzPshqZFIfKxgXeyAMu+EXV3phXWx3CYjAutlG4gjiT6B05asxQ9tb/OD9EI5LgtEgqSEIARpyPBKn"
     "h+bXiHGaEL26WyaZwycYavTiPBqUaDS2FQvaJYPpyirUTOjbu8LbBN6O+S6O/BQfvsqmKHxZR05rwF2ZspZPoJDDoiM7oYZRW+ftH2Ep"
     "cM7i16+4G912IXBIHNAGkSfVsFqpk7TqmI2P3cGG/7fckKbAj030Nck0AoSSNsP6tNJ8cCbB1NyyYCZG3sl1HnY9uje9+P+UBq2eUw7l"
     "2zgvQTABrrBqU+2QJ9gxF5cnsIZaiRjaPtvrz5sU7UTObLrO1Lsb238UR+bMJUszIFFRK9evQm+49AE3jNK/WYPKAcZLkuzwMuoV0XId"
     "A/SC185udP721V5wL0aYDIK1qEAxkAscnlnnyX++x+jzI6l6fjbMiL4PHUW3/1haxUvUB7IrQVSqzI9tfr9I4dgUzF7SD4A34KeXFe7y"
     "m+MoBqHVi7fF2nb1UKo9ih+/8OsZzLGjE9Vc2lbJ7C7yljI4f+jXbjwEaAQ+j2Y/SGDuEr8tWwt0dNbmlPkebcxAJP//////////AgEC"
     "AoIDAH//////////5IftURC0YRpiYzFFwG4OaJSBJwRFM+Y6AQXfUx2JzZEopQQ8xxoCbvfKjNnmnSGNmBWFNvkvihun8Jq2tqjhIvJC"
     "2rsxLz9jeiYhdNMb9rWF/65begNb9vccNf2tRM/S10+SCL4lj/MklDMo9nItnuEAPlxQsd+CzG0kGw4q6c00ix/UfpJnr8GyrpHuUdbL"
     "DjF5qxBCqV3PapSDuEtLNrOGGqclXkwCeLo2BGUMEL4ZSC8jFxtnHfHPO5YMB0MBzZPB0XYD0Ufa4q74N6YpZO8V5ftKrAuMHMqkvnVK"
     "tXKK6RMMTH0CiAq5Ry1FVWIW1pmLhoIoPRnUKpDV745dMnZ9woIsbfeFRXU4q66DBj7Zy4fC03DyY9X610ZthJnrj0ZKcCUSsM7ncekT"
     "DWl3NfiX/QNsxQQybDsBOZ9kNTIpD5WMC72QBl3wi6u9MK62O4TEYF1so3EEcSfQOnLVmKHtrf5wfohHJcFokFSQhACNOR4JU8Pza8Q4"
     "zQhe3S2TTOGTjDV6cR4NSjQaWwqF7RLB9OUVaiZ0bd3hbYJvR3yXR34KD99lUxQ+LKOnNeAuzNlLJ9BIYdERndDDKK3z9o+wlLhncWvX"
     "3A3uuxC4JA5oA0iT6tgtVMnadUxGx+7gw3/b7khTYEem+hrkmgFCSRth/VppPjgTYOpuWTATI29kuo87Ht0b3vx/ygNWzymHcu2cF6CY"
     "ANdYNSn2yBPsGIvLk9hDLUSMbR9t9efNinaiZzZdZ2pdje2/iiPzZhKlmZAoqJXr16E33HoAm8ZpX6zB5QDjJcl2eBl1Cui5DoH6QWvn"
     "Nzp/e2qvOBejTAZBWtQgGMgFjk8s8+S/32P0eZHUvT8bZkRfB46i2/+sLWKl6gPZFaCqVWZHtr9fpHDsCmYvaQfAG/BTy4r3eU3xlANQ"
     "6sXb4u07eqhVHsUP3/h1jOZY0Ynqrm0rZPYXeUsZHD/0a7ceAjQCH0ezH6Qwdwlflq2Fujprc0p8jzbmIBJ//////////w=="
     "-----END X942 PARAMETERS-----"},
    // RFC 3526, 7
    {"FF", "MODP/IETF/8192",
     "-----BEGIN X942 PARAMETERS-----"
     "MIIIDAKCBAEA///////////JD9qiIWjCNMTGYouA3BzRKQJOCIpnzHQCC76mOxObIlFKCHmONATd75UZs806QxswKwpt8l8UN0/hNW1t"
     "UcJF5IW1dmJefsb0TELppjftawv/XLb0Brft7jhr+1qJn6WunyQRfEsf5kkoZlHs5Fs9wgB8uKFjvwWY2kg2HFXTmmkWP6j9JM9fg2Vd"
     "I9yjrZYcYvNWIIVSu57VKQdwlpZtZww1Tkq8mATxdGwIyhghfDKQXkYuNs474553LBgOhgObJ4Oi7Aeij7XFXfBvTFLJ3ivL9pVYFxg5"
     "lUl86pVq5RXSJhiY+gUQFXKOWoqqxC2tMxcNBFB6M6hVIavfHLpk7PuFBFjb7wqK6nFXXQYMfbOXD4Wm4eTHq/WujNsJM9cejJTgSiVh"
     "nc7j0iYa0u5r8S/6BtmKCGTYdgJzPshqZFIfKxgXeyAMu+EXV3phXWx3CYjAutlG4gjiT6B05asxQ9tb/OD9EI5LgtEgqSEIARpyPBKn"
     "h+bXiHGaEL26WyaZwycYavTiPBqUaDS2FQvaJYPpyirUTOjbu8LbBN6O+S6O/BQfvsqmKHxZR05rwF2ZspZPoJDDoiM7oYZRW+ftH2Ep"
     "cM7i16+4G912IXBIHNAGkSfVsFqpk7TqmI2P3cGG/7fckKbAj030Nck0AoSSNsP6tNJ8cCbB1NyyYCZG3sl1HnY9uje9+P+UBq2eUw7l"
     "2zgvQTABrrBqU+2QJ9gxF5cnsIZaiRjaPtvrz5sU7UTObLrO1Lsb238UR+bMJUszIFFRK9evQm+49AE3jNK/WYPKAcZLkuzwMuoV0XId"
     "A/SC185udP721V5wL0aYDIK1qEAxkAscnlnnyX++x+jzI6l6fjbMiL4PHUW3/1haxUvUB7IrQVSqzI9tfr9I4dgUzF7SD4A34KeXFe7y"
     "m+MoBqHVi7fF2nb1UKo9ih+/8OsZzLGjE9Vc2lbJ7C7yljI4f+jXbjwEaAQ+j2Y/SGDuEr8tWwt0dNbmlPkebb4RWXSjkm8S/uXkOHd8"
     "tqky34zYvsTQc7kxujvIMraNndMAdB+nv4r8R+0ldvaTa6QkZjqrY5xa5PVoNCO0dCvxyXgjjxbL451lLeP9uL78hIrZIiIuBKQDfAcT"
     "61eoGiPwxzRz/GRs6jBrS8vIhi+Dhd36nUt/osCH6HloMwPtW906Bis89bOieKZtKhP4P0T4Ld8xDuB0q2o2RZfomaAlXcFk8xzFCEaF"
     "HfmrSBld7X6hsdUQvX7nTXP682vDHs+iaDWQRvTrh5+SQAlDi0gcbNeImgAu1e44K8kZDab8Am5HlVjkR1Z36aqeMFDidlaU38gfVuiA"
     "uW5xYMmA3Zjt09///////////wIBAgKCBAB//////////+SH7VEQtGEaYmMxRcBuDmiUgScERTPmOgEF31Mdic2RKKUEPMcaAm73yozZ"
     "5p0hjZgVhTb5L4obp/Catrao4SLyQtq7MS8/Y3omIXTTG/a1hf+uW3oDW/b3HDX9rUTP0tdPkgi+JY/zJJQzKPZyLZ7hAD5cULHfgsxt"
     "JBsOKunNNIsf1H6SZ6/Bsq6R7lHWyw4xeasQQqldz2qUg7hLSzazhhqnJV5MAni6NgRlDBC+GUgvIxcbZx3xzzuWDAdDAc2TwdF2A9FH"
     "2uKu+DemKWTvFeX7SqwLjBzKpL51SrVyiukTDEx9AogKuUctRVViFtaZi4aCKD0Z1CqQ1e+OXTJ2fcKCLG33hUV1OKuugwY+2cuHwtNw"
     "8mPV+tdGbYSZ649GSnAlErDO53HpEw1pdzX4l/0DbMUEMmw7ATmfZDUyKQ+VjAu9kAZd8IurvTCutjuExGBdbKNxBHEn0Dpy1Zih7a3+"
     "cH6IRyXBaJBUkIQAjTkeCVPD82vEOM0IXt0tk0zhk4w1enEeDUo0GlsKhe0SwfTlFWomdG3d4W2Cb0d8l0d+Cg/fZVMUPiyjpzXgLszZ"
     "SyfQSGHREZ3Qwyit8/aPsJS4Z3Fr19wN7rsQuCQOaANIk+rYLVTJ2nVMRsfu4MN/2+5IU2BHpvoa5JoBQkkbYf1aaT44E2DqblkwEyNv"
     "ZLqPOx7dG978f8oDVs8ph3LtnBegmADXWDUp9sgT7BiLy5PYQy1EjG0fbfXnzYp2omc2XWdqXY3tv4oj82YSpZmQKKiV69ehN9x6AJvG"
     "aV+sweUA4yXJdngZdQrouQ6B+kFr5zc6f3tqrzgXo0wGQVrUIBjIBY5PLPPkv99j9HmR1L0/G2ZEXweOotv/rC1ipeoD2RWgqlVmR7a/"
     "X6Rw7ApmL2kHwBvwU8uK93lN8ZQDUOrF2+LtO3qoVR7FD9/4dYzmWNGJ6q5tK2T2F3lLGRw/9Gu3HgI0Ah9Hsx+kMHcJX5athbo6a3NK"
     "fI823wisulHJN4l/cvIcO75bVJlvxmxfYmg53JjdHeQZW0bO6YA6D9PfxX4j9pK7e0m10hIzHVWxzi1yerQaEdo6FfjkvBHHi2XxzrKW"
     "8f7cX35CRWyRERcCUgG+A4n1q9QNEfhjmjn+MjZ1GDWl5eRDF8HC7v1Opb/RYEP0PLQZgfat7p0DFZ562dE8UzaVCfwfonwW75iHcDpV"
     "tRsiy/RM0BKu4LJ5jmKEI0KO/NWkDK72v1DY6ohev3Omuf15teGPZ9E0GsgjenXDz8kgBKHFpA42a8RNABdq9xwV5IyG034BNyPKrHIj"
     "qzv01U8YKHE7K0pv5A+rdEBctziwZMBuzHbp7///////////"
     "-----END X942 PARAMETERS-----"},
    // SEC 2, secp112r1
    {"EC", "secp112r1",
     "-----BEGIN EC PARAMETERS-----"
     "MHQCAQEwGgYHKoZIzj0BAQIPANt8Kr9i415mgHa+rSCLMCAEDtt8Kr9i415mgHa+rSCIBA5lnvi6BDkW7t6JEXArIgQdBAlIcjmZWl7n"
     "a1X5wvCYqJzlr4ckwKI+Dg/3dQACDwDbfCq/YuNedijfrGVhxQIBAQ=="
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp112r2
    {"EC", "secp112r2",
     "-----BEGIN EC PARAMETERS-----"
     "MHMCAQEwGgYHKoZIzj0BAQIPANt8Kr9i415mgHa+rSCLMCAEDmEnwkwF84oKqvZcDvAsBA5R3vGBXbXtdPzDTIXXCQQdBEujCrXokrTh"
     "ZJ3QkoZDrc1G9YguN0fe826VbpcCDjbfCq/YuNdZfKEFINBLAgEE"
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp128r1
    {"EC", "secp128r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIGAAgEBMBwGByqGSM49AQECEQD////9////////////////MCQEEP////3///////////////wEEOh1ecEQefQ92CSZPCzuXtMEIQQW"
     "H/dSi4mbLQwoYHylLFuGz1rIOVuv6xPALaKS3e16gwIRAP////4AAAAAdaMNG5A4oRUCAQE="
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp128r2
    {"EC", "secp128r2",
     "-----BEGIN EC PARAMETERS-----"
     "MH8CAQEwHAYHKoZIzj0BAQIRAP////3///////////////8wJAQQ1gMZmNGzu/6/Wcybv/mu4QQQXu78o4DQKRncLGVYu22KXQQhBHtq"
     "pdheVymD5vsyp83rwUAntpFqiU067nEG/oBfw0tEAhA/////f////74AJHIGE7WjAgEE"
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp160k1
    {"EC", "secp160k1",
     "-----BEGIN EC PARAMETERS-----"
     "MIGYAgEBMCAGByqGSM49AQECFQD////////////////////+//+sczAsBBQAAAAAAAAAAAAAAAAAAAAAAAAAAAQUAAAAAAAAAAAAAAAA"
     "AAAAAAAAAAcEKQQ7TDgs43qhkqQBnnYwNvT13U1+u5OM+TUxj9zta8KChlMXM8PwPE/uAhUBAAAAAAAAAAAAAbj6Ft+rmsoWtrMCAQE="
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp160r1
    {"EC", "secp160r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIGYAgEBMCAGByqGSM49AQECFQD/////////////////////f////zAsBBT/////////////////////f////AQUHJe+/FS9eotlrPif"
     "gdTUrcVl+kUEKQRKlrVojvVzKEZkaYlow4u5E8v8giOmKFUxaJR9WdzJEgQjUTd6xfsyAhUBAAAAAAAAAAAAAfTI+Seu08p1IlcCAQE="
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp160r2
    {"EC", "secp160r2",
     "-----BEGIN EC PARAMETERS-----"
     "MIGYAgEBMCAGByqGSM49AQECFQD////////////////////+//+sczAsBBT////////////////////+//+scAQUtOE00/tZ64urVydJ"
     "BGZNWvUDiLoEKQRS3LA0KToRfh9P8Rsw9xmdMUTObf6v/vLjMfKW4HH6DfmYLP6n1D8uAhUBAAAAAAAAAAAAADUe54aoGPOhoWsCAQE="
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp192k1
    {"EC", "secp192k1",
     "-----BEGIN EC PARAMETERS-----"
     "MIGwAgEBMCQGByqGSM49AQECGQD//////////////////////////v//7jcwNAQYAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAABBgAAAAA"
     "AAAAAAAAAAAAAAAAAAAAAAAAAAMEMQTbT/EOwFfpriawfQKAt/Q0HaXRsergbH2bLy9tnFYop4RBY9AVvoY0QIKqiNleL50CGQD/////"
     "//////////4m8vwXD2lGanTe/Y0CAQE="
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp192r1
    {"EC", "secp192r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIGwAgEBMCQGByqGSM49AQECGQD////////////////////+//////////8wNAQY/////////////////////v/////////8BBhkIQUZ"
     "5ZyA5w+n6atyJDBJ/rje7MFGubEEMQQYjagOsDCQ9ny/IOtDoYgA9P8K/YL/EBIHGSuV/8jaeGMQEe1rJM3Vc/l3oR55SBECGQD/////"
     "//////////+Z3vg2FGvJsbTSKDECAQE="
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp224k1
    {"EC", "secp224k1",
     "-----BEGIN EC PARAMETERS-----"
     "MIHIAgEBMCgGByqGSM49AQECHQD///////////////////////////////7//+VtMDwEHAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
     "AAAEHAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAUEOQShRVszTfCZ3zD8KKFppGfp5HB1qQ9+ZQ62t6Rcfgif7X+6NEKCyvvW9+MZ"
     "98CwvVniykvbVW1hpQIdAQAAAAAAAAAAAAAAAAAB3OjS7GGEyvCpcXafsfcCAQE="
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp224r1
    {"EC", "secp224r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIHIAgEBMCgGByqGSM49AQECHQD/////////////////////AAAAAAAAAAAAAAABMDwEHP////////////////////7/////////////"
     "//4EHLQFCoUMBLOr9UEyVlBEsLfXv9i6Jws5QyNV/7QEOQS3Dgy9a7S/fzITkLlKA8HTVsIRIjQygNYRXB0hvTdjiLX3I/tMIt/mzUN1"
     "oFoHR2RE1YGZhQB+NAIdAP//////////////////FqLguPA+E90pRVxcKj0CAQE="
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp256k1
    {"EC", "secp256k1",
     "-----BEGIN EC PARAMETERS-----"
     "MIHgAgEBMCwGByqGSM49AQECIQD////////////////////////////////////+///8LzBEBCAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
     "AAAAAAAAAAAAAAQgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAcEQQR5vmZ++dy7rFWgYpXOhwsHApv82y3OKNlZ8oFbFvgX"
     "mEg62ncmo8RlXaT7/A4RCKj9F7RIpoVUGZxH0I/7ENS4AiEA/////////////////////rqu3OavSKA7v9JejNA2QUECAQE="
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp256r1
    {"EC", "secp256r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIHgAgEBMCwGByqGSM49AQECIQD/////AAAAAQAAAAAAAAAAAAAAAP///////////////zBEBCD/////AAAAAQAAAAAAAAAAAAAAAP//"
     "/////////////AQgWsY12Ko6k+ez671VdpiGvGUdBrDMU7D2O848PifSYEsEQQRrF9Hy4SxCR/i85uVjpEDydwN9gS3rM6D0oTlF2JjC"
     "lk/jQuL+Gn+bjufrSnwPnhYrzjNXazFezsu2QGg3v1H1AiEA/////wAAAAD//////////7zm+q2nF56E87nKwvxjJVECAQE="
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp384r1
    {"EC", "secp384r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIIBQAIBATA8BgcqhkjOPQEBAjEA//////////////////////////////////////////7/////AAAAAAAAAAD/////MGQEMP//////"
     "///////////////////////////////////+/////wAAAAAAAAAA/////AQwszEvp+I+5+SYjgVr4/gtGRgdnG7+gUESAxQIj1ATh1rG"
     "VjmNii7RnSqFyO3T7CrvBGEEqofKIr6LBTeOscce8yCtdG4dO2KLp5uYWfdB4IJUKjhVAvJdv1UpbDpUXjhydgq3NhfeSpYmLG9dnpi/"
     "kpLcKfj0Hb0omhR86doxE7XwuMAKYLHOHX6BnXpDHXyQ6g5fAjEA////////////////////////////////x2NNgfQ3Ld9YGg2ySLCn"
     "euzsGWrMxSlzAgEB"
     "-----END EC PARAMETERS-----"},
    // SEC 2, secp521r1
    {"EC", "secp521r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIIBrAIBATBNBgcqhkjOPQEBAkIB////////////////////////////////////////////////////////////////////////////"
     "//////////8wgYgEQgH/////////////////////////////////////////////////////////////////////////////////////"
     "/ARCAFGVPrlhjhyaH5KaIaC2hUDuotpyW5mzFfO4tImRjvEJ4VYZOVHsfpN7FlLAvTuxvwc1c9+IPSw08e9FH9RrUD8ABIGFBADGhY4G"
     "twQE6c2ePstmI5W0QpxkgTkFP7Uh+CivYGtNPbqhS1537+dZKP4dwSei/6jeM0izwYVqQpv5fn4xwuW9ZgEYOSlqeJo7wARcil+0LH0b"
     "2Zj1RElXm0RoF6+9Fyc+ZiyX7nKZXvQmQMVQuQE/rQdhNTxwhqJywkCIvpR2n9FmUAJCAf//////////////////////////////////"
     "////////+lGGh4O/L5Zrf8wBSPcJpdA7tcm4iZxHrrtvtx6ROGQJAgEB"
     "-----END EC PARAMETERS-----"},
    // RFC 5639, brainpoolP160r1
    {"EC", "Brainpool160r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIGYAgEBMCAGByqGSM49AQECFQDpXkpfc3BZ3GDfx62Vs9gTlRViDzAsBBQ0DnviooDrdOK+YbradF2X6PfDAAQUHliahZVCNBITT6ot"
     "veyVyNhnXlgEKQS+1a8W6j9qT2KTjEYx61r3vbzbwxZny0d6Go7DOPlHQWacl2MW2mMhAhUA6V5KX3NwWdxg31mR1FApQJ5g/AkCAQE="
     "-----END EC PARAMETERS-----"},
    // RFC 5639, brainpoolP192r1
    {"EC", "Brainpool192r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIGwAgEBMCQGByqGSM49AQECGQDDAvQdkyo2zaejRjCT0Y23j85HbeGoYpcwNAQYapEXQHax4OGcOcAx/oaFwcrgQOXGmijvBBhGmijv"
     "fCjMo9xyHQRPRJa8yn70FG+/JckEMQTAoGR+qrakh1OwM8VssPCQCi9cSFM3X9YUtpCGar1buItfSCjBSQAC5nc/ovopm48CGQDDAvQd"
     "kyo2zaejRi+enpFrW+jxAprErMECAQE="
     "-----END EC PARAMETERS-----"},
    // RFC 5639, brainpoolP224r1
    {"EC", "Brainpool224r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIHIAgEBMCgGByqGSM49AQECHQDXwTSqJkNmhioYMCV10deHsJ8HV5faifV+yMD/MDwEHGil5iypzmwcKZgDpsFTC1FOGCrYsAQqWcrS"
     "n0MEHCWA9jzP5EE4hwcTsakjaeM+ITXSZtuzcjhsQAsEOQQNkCmtLH5c9DQII7KofcaMnkzjF0webv3uEsB9WKpW93LAcm8kxrieTs2s"
     "JDVLnpnKo/bTdhQCzQIdANfBNKomQ2aGKhgwJXXQ+5jRFrxLbd68o6Wnk58CAQE="
     "-----END EC PARAMETERS-----"},
    // RFC 5639, brainpoolP256r1
    {"EC", "Brainpool256r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIHgAgEBMCwGByqGSM49AQECIQCp+1fboe6pvD5mCpCdg41ybjv2I9UmICggE0gdH25TdzBEBCB9Wgl1/CwwV+72dTBBev/n+4BVwSbc"
     "XGzpSktE8zC12QQgJtxcbOlKS0TzMLXZu9d8v5WEFilc9+HOa8zcGP+MB7YEQQSL0q65y35XyyxLSC/8gbevud4n4eO9I8I6RFO9ms4y"
     "YlR++DXD2sT9l/hGGhRhHcnCd0UTLe2OVFwdVMcvBGmXAiEAqftX26Huqbw+ZgqQnYONcYw5eqO1Yab3kB4OgpdIVqcCAQE="
     "-----END EC PARAMETERS-----"},
    // RFC 5639, brainpoolP320r1
    {"EC", "Brainpool320r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIIBEAIBATA0BgcqhkjOPQEBAikA015HIDa8T7fhPHhe0gHgZfmPz6b29A3vT5K57HiT7Cj81BKx8bMuJzBUBCg+4wtWj7qw+IPM69Rt"
     "Pzu4oqc1E/XredpmGQ6whf+p9JLzdal9hg60BChSCIOUnf28QtOtGYZAaIpv4T9BNJVUtJrMMdzNiEU5gW9etKyPsfGmBFEEQ71+mvtT"
     "2LhSibzEjuW/5vIBN9EKCH6254ceKhClmccQr40NOeIGERT90FVF7BzIq0CTJH93J14HQ//tEXGC6qnHeHeqrGrH01JF0WkujuECKQDT"
     "XkcgNrxPt+E8eF7SAeBl+Y/PpbaPEqMtSC7H7oZY6YaRVVtExZMRAgEB"
     "-----END EC PARAMETERS-----"},
    // RFC 5639, brainpoolP384r1
    {"EC", "Brainpool384r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIIBQAIBATA8BgcqhkjOPQEBAjEAjLkegqM4bSgPXW9+UOZB3xUvcQntVFa0ErHaGX+3ESOs06cpkB0acYdHABMxB+xTMGQEMHvDgsY9"
     "jBUMPHIICs4Fr6DCvqKOT7InhxORZe+6kfkPiqWBSlA61OsEqMfdIs4oJgQwBKjH3SLOKCaLObVUFvBEfC+3feEH3NKmLogOpT7rYtV8"
     "tDkCldvJlDq3hpb6UEwRBGEEHRxk8GjPRf+ipjqBt8E/a4hHo+d+8U/j23/K/gy9EOjoJuA0NtZGqu+HsuJH1K8eir4ddSD5wqRcseuO"
     "lc/VUmK3Cyn+7Fhk4ZwFT/mRKSgORkYhd5GBEUKCA0EmPFMVAjEAjLkegqM4bSgPXW9+UOZB3xUvcQntVFazHxZubKwEJafPOrava3/D"
     "EDuIMgLpBGVlAgEB"
     "-----END EC PARAMETERS-----"},
    // RFC 5639, brainpoolP512r1
    {"EC", "Brainpool512r1",
     "-----BEGIN EC PARAMETERS-----"
     "MIIBogIBATBMBgcqhkjOPQEBAkEAqt2duNvpxIs/1OauM8n8B8swjbOzydIO1mOcynAzCHF9TZsAm8ZoQq7NoSrmo4DmKIH/Ly2CxoUo"
     "qmBWWDpI8zCBhARAeDCjMYtgO4niMnFFrCNMxZTL3Y09+RYQqDRByuqYY7wt7V1aqCU6oQou8cmLmsi1fxEXpyvyx7nnwaxNd/yUygRA"
     "PfkWEKg0QcrqmGO8Le1dWqglOqEKLvHJi5rItX8RF6cr8se558GsTXf8lMrcCD5nmEBQt1665d0oCb1jgBb3IwSBgQSBruS92C7ZZFoh"
     "Mi6cTGqThe2fcLXZFsG0O2Lu9NAJjv87H3ji0NSNUNFoe5O5fV98bVBHQGpeaIs1Igm8ufgifd44XVZjMuzA6r+pz3gi/fIJ9wAkpXsa"
     "oADFW4gfgRGy3N5JSl9IXlvKS9iKJ2Ou0corL6jwVAZ4zR4POtgIkgJBAKrdnbjb6cSLP9TmrjPJ/AfLMI2zs8nSDtZjnMpwMwhwVT5c"
     "QUypJhlBhmEZf6wQRx2x04EIXdrdtYeWgpypAGkCAQE="
     "-----END EC PARAMETERS-----"},
    // ANSI X9.62, prime192v2
    {"EC", "X962p192v2",
     "-----BEGIN EC PARAMETERS-----"
     "MIGwAgEBMCQGByqGSM49AQECGQD////////////////////+//////////8wNAQY/////////////////////v/////////8BBjMItbf"
     "uVxrJeScDWNkpOWYDDk6ohZo2VMEMQTuorrn4Ul4QvLed2nP6cmJwHKtaW9IA0pldNEdabbsemcruCoIPfLysIR96XCy3hUCGQD/////"
     "//////////5fsack3IBBhkjY3TECAQE="
     "-----END EC PARAMETERS-----"},
    // ANSI X9.62, prime192v3
    {"EC", "X962p192v3",
     "-----BEGIN EC PARAMETERS-----"
     "MIGwAgEBMCQGByqGSM49AQECGQD////////////////////+//////////8wNAQY/////////////////////v/////////8BBgiEj3C"
     "OVoFyqdCPa7MyUdgp9RiJWvVaRYEMQR9KXeBAMZaHaF4NxZYjc4ri0rujiKPGJY4qQ8iY3M3M0tJ3LZqbcj5l4rKdkipQ7ACGQD/////"
     "//////////96YtAxyD9ClPZA7BMCAQE="
     "-----END EC PARAMETERS-----"},
    // ANSI X9.62, prime239v1
    {"EC", "X962p239v1",
     "-----BEGIN EC PARAMETERS-----"
     "MIHSAgEBMCkGByqGSM49AQECHn///////////////3///////4AAAAAAAH///////zBABB5///////////////9///////+AAAAAAAB/"
     "//////wEHmsBbDvc8YlB0NZUkhR1ynGp2y+yfR03eWGFwpQsCgQ9BA/6ljzcqIFszDO4ZCvt+QXD01hXPT8n+707PLmqr33r6OTpCl2u"
     "bkBUylMLoEZUs2gYziJrOfzLewLxrgIef///////////////f///nl6an12QcfvRUiaIkJ0LAgEB"
     "-----END EC PARAMETERS-----"},
    // ANSI X9.62, prime239v2
    {"EC", "X962p239v2",
     "-----BEGIN EC PARAMETERS-----"
     "MIHSAgEBMCkGByqGSM49AQECHn///////////////3///////4AAAAAAAH///////zBABB5///////////////9///////+AAAAAAAB/"
     "//////wEHmF/q2gyV2y7/tUNmfAknD/uWLlLoAOMeuhMjIMvLAQ9BDivCdmHJ3BRIMkhu16eJilqPNzy81dXoOr9h7gw51sBJeTb6g7H"
     "IG2g/AHZsIEyn7VV3m70YCN9/4vkugIef///////////////gAAAz6foWUN31BTAOCG8WCBjAgEB"
     "-----END EC PARAMETERS-----"},
    // ANSI X9.62, prime239v3
    {"EC", "X962p239v3",
     "-----BEGIN EC PARAMETERS-----"
     "MIHSAgEBMCkGByqGSM49AQECHn///////////////3///////4AAAAAAAH///////zBABB5///////////////9///////+AAAAAAAB/"
     "//////wEHiVXBfoqMGZUsfTLA9anUKMMJQEC1JiHF9m6FattPgQ9BGdoro4Yu5LPzwBclJqixtlIU9DmYLv4VLHJUF/pWhYH5omPOQwG"
     "vB1VK60ibztvz+SLboGEma8Y4+1s8wIef///////////////f///l13rQbOmBXw8QyFGUmVRAgEB"
     "-----END EC PARAMETERS-----"},
};

} // namespace

// Returns a view, not a copy. The table has static storage, so the span and the strings in it may
// be kept for the life of the program, and threads can read them at the same time because nothing
// modifies them. Rows are grouped by source and not sorted by name: \"MODP/BSI/1024\" stands
// between two \"MODP/IETF\" rows, so a lookup has to scan and not bisect. The size is part of a
// name but does not identify a row, since two \"FF\" rows end in 1024. Several names also differ
// from the standard's own, as \"Brainpool256r1\" does from brainpoolP256r1, so a search needs the
// spelling used here.
std::span<const NamedDomainText> DefaultGroupTexts() noexcept
{
    // The array converts to a span that takes its length from the array type. A new row is
    // therefore included without a count to update, and the conversion cannot fail or allocate, in
    // keeping with noexcept.
    return Texts;
}

} // namespace ZARNBase
