// Sends one look as E1.31 (sACN) with the npm `sacn` package, unicast to
// 127.0.0.1 only: channel ch (1..512) at (ch * 7 + offset) % 256, five
// packets a second for a bounded time, as a desk would.
//
// usage: node send.js UNIVERSE SECONDS OFFSET
const { Sender } = require('sacn');
const { randomBytes } = require('crypto');

const [universe, seconds, offset] = process.argv.slice(2).map(Number);
const payload = {}; // keyed by channel 1..512
for (let ch = 1; ch <= 512; ch++) payload[ch] = (ch * 7 + offset) % 256;

// A CID of its own: olad ignores a known source whose sequence numbers went
// back, as a new process's do. Raw values, not the package's percent.
const sender = new Sender({
  universe,
  useUnicastDestination: '127.0.0.1',
  defaultPacketOptions: { cid: randomBytes(16), sourceName: 'rv860ze test', useRawDmxValues: true },
});
const packets = Math.max(1, Math.round(seconds * 5));
let sent = 0;
const timer = setInterval(() => {
  sender.send({ payload }).catch((error) => {
    console.error(error);
    process.exitCode = 1;
  });
  if (++sent >= packets) {
    clearInterval(timer);
    setTimeout(() => sender.close(), 100);
  }
}, 200);
