// Times the runtime's own serializer on the large save graph of SaveFileBench.cpp, in
// process: mean milliseconds per Serialize and per Deserialize after a warm-up.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class PeerTiming
{
    static GameData LargeSave()
    {
        var d = new GameData();
        d.TotalTimePlayed = new TimeSpan(987654321012);
        d.finishedPrologue = d.battleTutorialCompleted = d.mapTutorialCompleted = d.builderTutorialCompleted = true;
        var blueprints = new List<string>();
        for (int i = 0; i < 50; i++) blueprints.Add("item_" + i);
        var parts = new List<string>();
        for (int i = 0; i < 20; i++) parts.Add("part_" + i);
        var c = d.serializedCreature = new SerializedCreature();
        c.heartAttachmentPoint.isOccupied = true;
        const int n = 200;
        for (int i = 0; i < n; i++)
        {
            var t = new Mavret.SerializedTransform();
            t.position.x = i * 0.5f; t.position.y = 1.25f; t.position.z = -i;
            t.rotation.y = 0.70710677f; t.rotation.w = 0.70710677f;
            t.localScale.x = t.localScale.y = t.localScale.z = 1;
            c.transforms.Add(t);
            var b = new SerializedBodyPart();
            b.item = new SerializedItem { _itemBlueprintId = parts[i % 20], _upgradeCount = i % 5 };
            c.bodyParts.Add(b);
            var a = new SerializedAttachmentController();
            a.attachedToIndex = new SerializedAttachmentPointIndex { x = i - 1, y = i % 3 };
            for (int k = 0; k < 3; k++)
            {
                bool occupied = k == 0 && i + 1 < n;
                a.attachmentPoints.Add(new SerializedAttachmentPoint { isOccupied = occupied, occupierIndex = occupied ? i + 1 : 0 });
            }
            c.attachmentControllers.Add(a);
        }
        d.serializedInventory = new SerializedInventory();
        for (int i = 0; i < 10000; i++)
            d.serializedInventory._serializedItems.Add(new SerializedItem { _itemBlueprintId = blueprints[i % 50], _upgradeCount = i % 7 });
        d.playerAttributes = new PlayerAttributes();
        for (int i = 0; i < 1000; i++) d.playerAttributes._bossesSlain.Add("boss_" + i);
        d.playerAttributes._attackUpgrades = 12;
        d.playerAttributes._blockUpgrades = 7;
        d.playerAttributes._maxHp = 999;
        return d;
    }

    public static int Main(string[] args)
    {
        int runs = args.Length > 0 ? int.Parse(args[0]) : 20;
        var data = LargeSave();
        var f = new BinaryFormatter();
        byte[] bytes = null;
        for (int i = 0; i < 3; i++)
        {
            var ms = new MemoryStream();
            f.Serialize(ms, data);
            bytes = ms.ToArray();
            f.Deserialize(new MemoryStream(bytes));
        }
        var sw = Stopwatch.StartNew();
        for (int i = 0; i < runs; i++) { var ms = new MemoryStream(); f.Serialize(ms, data); }
        double write = sw.Elapsed.TotalMilliseconds / runs;
        sw = Stopwatch.StartNew();
        for (int i = 0; i < runs; i++) f.Deserialize(new MemoryStream(bytes));
        double read = sw.Elapsed.TotalMilliseconds / runs;
        Console.WriteLine("peer-bytes " + bytes.Length);
        Console.WriteLine("peer-write-ms " + write.ToString("R", System.Globalization.CultureInfo.InvariantCulture));
        Console.WriteLine("peer-read-ms " + read.ToString("R", System.Globalization.CultureInfo.InvariantCulture));
        return 0;
    }
}
